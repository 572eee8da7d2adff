#include "platform/toolkit/Form.h"

#include "platform/base/RuntimeError.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Program.h"
#include "platform/base/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <new>
#include <vector>

namespace {

constexpr QColor kThinBorderColor(64, 64, 64);

Form::ModalHook g_modalHook;
std::vector<Form *> g_modalStack;

} // namespace

Form::Form(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setSizeGripEnabled(false);
}

Form::~Form() = default;

double Form::Left() const { return Twips::fromPixels(pos().x()); }
double Form::Top() const { return Twips::fromPixels(pos().y()); }
double Form::Width() const { return Twips::fromPixels(width()); }
double Form::Height() const { return Twips::fromPixels(height()); }

double Form::ScaleWidth() const
{
    return m_scaleMode == ScalePixels ? width() : Twips::fromPixels(width());
}

double Form::ScaleHeight() const
{
    return m_scaleMode == ScalePixels ? height() : Twips::fromPixels(height());
}

void Form::Move(double left, double top) { move(Twips::toPixels(left), Twips::toPixels(top)); }

void Form::Move(double left, double top, double width, double height)
{
    Move(left, top);
    resize(std::max(1, Twips::toPixels(width)), std::max(1, Twips::toPixels(height)));
}

void Form::setWidth(double w) { resize(std::max(1, Twips::toPixels(w)), height()); }
void Form::setHeight(double h) { resize(width(), std::max(1, Twips::toPixels(h))); }

void Form::setDesignSize(double width, double height, Frame frame)
{
    m_thinBorder = frame == Frame::Thin;
    if (frame != Frame::FixedDialog)
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    resize(std::max(1, Twips::toPixels(width)), std::max(1, Twips::toPixels(height)));
}

void Form::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void Form::setBackColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void Form::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (m_thinBorder) {
        painter.setPen(kThinBorderColor);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Form::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A resize made inside Form_Resize arrives here again, as the original's Resize event
    // fired again when the handler set a size.
    if (m_loaded && !m_unloaded)
        guard([this] { Form_Resize(); });
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
    if (m_loaded && !m_unloaded)
        guard([this] { Form_MouseMove(); });
}

void Form::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    if (m_loaded && !m_unloaded && event->button() == Qt::LeftButton)
        guard([this] { Form_Click(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    // The title bar's close button unloads the window, as in the original.
    event->ignore();
    guard([this] { Unload(); });
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close a window here; every other key goes the normal way.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    try {
        Form_Load();
    } catch (const ProgramEnded &) {
        // The program ended while the window loaded; nothing more is shown.
    } catch (const RuntimeError &e) {
        MsgBox(ErrorMessageText(e.Number(), e.Description()), 0);
    }
}

void Form::ShowModal()
{
    if (ProgramEnd::ended())
        throw ProgramEnded{};
    if (m_unloaded)
        return;
    if (!g_modalStack.empty()) {
        Form *top = g_modalStack.back();
        if (top != this && top->m_unloaded && !top->m_successor) {
            top->m_successor = this;
            return;
        }
    }
    QPointer<Form> current = this;
    while (current && !ProgramEnd::ended()) {
        Form *form = current;
        g_modalStack.push_back(form);
        if (!(g_modalHook && g_modalHook(*form))) {
            form->m_inModal = true;
            form->setWindowModality(Qt::ApplicationModal);
            form->exec();
            form->m_inModal = false;
        }
        g_modalStack.pop_back();
        current = std::exchange(form->m_successor, nullptr);
    }
}

void Form::Hide()
{
    if (m_inModal)
        done(0);
    else
        hide();
}

void Form::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The unload handler still sees this window as the default instance, as in the original.
    guard([this] { Form_Unload(); });
    releaseDefaultInstance();
    Hide();
    emit unloaded();
    // Handlers of this window may still be running (Unload is often called from one),
    // so the object goes when control is back in the event loop.
    deleteLater();
}

void Form::setModalHook(ModalHook hook) { g_modalHook = std::move(hook); }
int Form::modalDepth() { return int(g_modalStack.size()); }

void Form::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const ProgramEnded &) {
    } catch (const RuntimeError &e) {
        MsgBox(ErrorMessageText(e.Number(), e.Description()), 0);
    } catch (const std::bad_alloc &) {
        MsgBox(ErrorMessageText(7, QStringLiteral("Out of memory")), 0);
    } catch (const std::exception &e) {
        MsgBox(ErrorMessageText(51, QString::fromLocal8Bit(e.what())), 0);
    }
}
