#include "platform/toolkit/Form.h"

#include "platform/base/RuntimeError.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Program.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <new>
#include <vector>

namespace {

constexpr QColor kThinBorderColor(64, 64, 64);

Form::ModalHook g_modalHook;
// Windows whose modal display is in progress, innermost last; the pointers do not own them.
std::vector<Form *> g_modalStack;

} // namespace

Form::Form(QWidget *parent) : QDialog(parent)
{
    // Closing must not delete the object, because Unload() frees it later through deleteLater().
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

void Form::Move(double left, double top)
{
    m_centred = false;
    move(Twips::toPixels(left), Twips::toPixels(top));
}

void Form::Move(double left, double top, double width, double height)
{
    Move(left, top);
    applySize(QSize(Twips::toPixels(width), Twips::toPixels(height)));
}

void Form::setWidth(double w) { applySize(QSize(Twips::toPixels(w), height())); }
void Form::setHeight(double h) { applySize(QSize(width(), Twips::toPixels(h))); }

void Form::applySize(QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    if (m_userResizable) {
        resize(size);
        return;
    }
    // The limits are lifted first, so that the window sees this one resize and no step
    // between the old size and the new. A Resize handler may set another size inside the
    // resize: the size the window has afterwards is the one fixed.
    liftSizeLimits();
    resize(size);
    setFixedSize(this->size());
}

void Form::setUserResizable(bool resizable)
{
    m_userResizable = resizable;
    if (resizable)
        liftSizeLimits();
    else
        setFixedSize(size());
}

void Form::liftSizeLimits()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form::Centre()
{
    const QSize outer = frameGeometry().size();
    Move((Screen::Width() - Twips::fromPixels(outer.width())) / 2,
         (Screen::Height() - Twips::fromPixels(outer.height())) / 2);
    m_centred = true;
    m_centredFrame = frameExtent();
}

void Form::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // The window system framed the window after it was centred: centre the frame.
    if (m_centred && isVisible() && frameExtent() != m_centredFrame)
        Centre();
}

void Form::setDesignSize(double width, double height, Frame frame)
{
    m_thinBorder = frame == Frame::Thin;
    if (frame != Frame::FixedDialog)
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    applySize(QSize(Twips::toPixels(width), Twips::toPixels(height)));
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
        // The one-pixel pen draws one pixel beyond the rectangle's width and height: a 100 by 50
        // window needs 99 by 49 to keep all four sides visible.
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
    // Labels and image boxes accept their own moves, so this runs for moves over the bare window.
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
    // The window stays unless its own handler unloads it or ends the program.
    event->ignore();
    if (!m_unloaded)
        guard([this] { Form_CloseRequest(); });
}

void Form::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape does not close a window here.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the focused button, as Space does. No window has a default button:
        // anywhere else Enter means only what the focused control itself made of it.
        event->accept();
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::load()
{
    if (m_loaded)
        return;
    // Set before Form_Load, so a nested load() returns at once. It stays set after an error, and
    // the load is not tried again.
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
    // When window A has unloaded itself and then shows B, B is only noted here and the call
    // returns before B is visible. B appears once A's modal display returns. A has room for one
    // successor; a further window gets a nested loop.
    if (!g_modalStack.empty()) {
        Form *top = g_modalStack.back();
        if (top != this && top->m_unloaded && !top->m_successor) {
            top->m_successor = this;
            return;
        }
    }
    // Each pass shows one window: A, then its successor B, then B's successor, all at the same
    // stack depth.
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
        // Clearing the link as it is read keeps a later showing of this window from jumping to the
        // old successor.
        current = std::exchange(form->m_successor, nullptr);
    }
}

void Form::Hide()
{
    // done(0) also makes exec() return, which lets ShowModal() carry on.
    if (m_inModal)
        done(0);
    else
        hide();
}

void Form::Unload()
{
    if (m_unloaded)
        return;
    // Set before Form_Unload, so an Unload() called from that handler returns at once.
    m_unloaded = true;
    // The unload handler still sees this window as the default instance, as in the original.
    guard([this] { Form_Unload(); });
    // Released before the signal goes out, so a listener asking for the default instance gets a
    // fresh window.
    releaseDefaultInstance();
    Hide();
    emit unloaded();
    // Handlers of this window may still be running (Unload is often called from one),
    // so the object goes when control is back in the event loop.
    deleteLater();
}

void Form::setModalHook(ModalHook hook) { g_modalHook = std::move(hook); }
// A window being answered by the hook counts too, since it is pushed first.
int Form::modalDepth() { return int(g_modalStack.size()); }

void Form::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const ProgramEnded &) {
    } catch (const RuntimeError &e) {
        MsgBox(ErrorMessageText(e.Number(), e.Description()), 0);
    } catch (const std::bad_alloc &) {
        // bad_alloc is itself a std::exception, so its handler has to stand before the general
        // one.
        MsgBox(ErrorMessageText(7, QStringLiteral("Out of memory")), 0);
    } catch (const std::exception &e) {
        MsgBox(ErrorMessageText(51, QString::fromLocal8Bit(e.what())), 0);
    }
}
