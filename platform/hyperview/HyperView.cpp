/*
 * Shows one hypertext document and turns input on its hot spots into signals. A document from a
 * file or from memory passes through readRtf to install, which swaps the text and its hot-spot
 * ranges together so that they match. The mouse finds a tag through the anchor under the pointer,
 * while Enter compares the selection, as focusHotSpot leaves it, with the stored ranges; both end
 * in raiseClick. Geometry crosses the interface in twips and becomes pixels for Qt.
 */
#include "HyperView.h"

#include "ReadRtf.h"

#include "platform/base/RuntimeError.h"
#include "platform/base/Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>

#include <algorithm>

namespace {

constexpr int kTwipsPerPixel = Twips::kPerPixel;
constexpr int kClickSlop = 4;   // pixels a press may move and still be a click

// Codes without a case of their own, 0 and 4 among them, give the pointing hand.
Qt::CursorShape hotSpotShape(int pointer)
{
    switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::PointingHandCursor;
    }
}

// The bits add up: Shift with Alt gives 1 | 4 = 5.
int shiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int buttonState(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

} // namespace

HyperView::HyperView(QWidget *parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    // Without tracking, Qt reports moves only while a button is down, and the hot-spot pointer
    // would not follow the mouse.
    viewport()->setMouseTracking(true);
    install(ReadDocument{std::make_unique<QTextDocument>(), {}});
}

HyperView::~HyperView()
{
    // The base class still refers to the document while it is destroyed.
    setDocument(nullptr);
}

void HyperView::install(ReadDocument doc)
{
    // The old document must live until setDocument has detached the base class from it, so it is
    // held here and freed on return.
    std::unique_ptr<QTextDocument> previous = std::move(m_document);
    m_document = std::move(doc.document);
    m_hotSpots = std::move(doc.hotSpots);
    // A tall document would be laid out at the view's width, then again once the scroll bar it
    // needs has narrowed the view: the bar is shown before the only layout instead.
    const bool barFirst = m_wrapWidth <= 0 && isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && !verticalScrollBar()->isVisible() && likelyTallerThanView(*m_document);
    if (barFirst) {
        setDocument(nullptr);   // the previous document is not laid out again at the new width
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    setDocument(m_document.get());
    if (barFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWrapWidth(m_wrapWidth);
    // A tag clicked in the previous document means nothing in this one.
    m_htag = 0;
}

// Counting stops once the view is filled, so a long document costs no more than a short one. With
// a viewport 400 pixels high and a line spacing of 20, the limit is 400 / 10 + 1 = 41 paragraphs
// or rows.
bool HyperView::likelyTallerThanView(const QTextDocument &doc) const
{
    // A paragraph of the main flow or a table row is rarely less than half a line of the view's
    // font high. A wrong guess costs the second layout that showing the bar later would.
    const int lines = viewport()->height() / std::max(1, fontMetrics().lineSpacing() / 2) + 1;
    int count = 0;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd() && count < lines; ++it) {
        const auto *table = qobject_cast<const QTextTable *>(it.currentFrame());
        count += table ? table->rows() : 1;
    }
    return count >= lines;
}

int HyperView::ClearAll()
{
    install(ReadDocument{std::make_unique<QTextDocument>(), {}});
    return 0;
}

// Other modes are ignored and leave FileLoad unchanged. The file is opened before anything is
// replaced, so a failed open sets FileLoad to -1 and throws with the old document still showing.
void HyperView::setFileLoad(int mode)
{
    if (mode != 1 && mode != 2)
        return;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_fileLoad = -1;
        if (!QFileInfo::exists(m_fileName))
            throw RuntimeError(53, QStringLiteral("File not found"));
        throw RuntimeError(75, QStringLiteral("Path/File access error"));
    }
    const QByteArray bytes = file.readAll();
    loadRtf(bytes);
}

void HyperView::loadRtf(QByteArrayView rtf)
{
    install(readRtf(rtf));
    m_fileLoad = 0;
}

void HyperView::setSelect(bool select)
{
    QTextCursor c = textCursor();
    if (select)
        c.select(QTextCursor::Document);
    else
        c.clearSelection();
    setTextCursor(c);
}

void HyperView::setMouseHPointer(int pointer)
{
    m_mouseHPointer = pointer;
    // The mouse may be resting on a hot spot, where no move event would bring the new shape.
    updateHotSpotCursor(viewport()->mapFromGlobal(QCursor::pos()));
}

void HyperView::setWrapWidth(double twips)
{
    m_wrapWidth = twips;
    if (twips > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // Fractions of a pixel are dropped: 3000 twips give 200 pixels, and 10 twips would give 0,
        // which is raised to 1.
        setLineWrapColumnOrWidth(std::max(1, int(twips / kTwipsPerPixel)));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

void HyperView::setPopupOption(bool popup)
{
    m_popupOption = popup;
    setHorizontalScrollBarPolicy(popup ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

long HyperView::DocHeight() const
{
    // Multiplied before the fraction is cut off, so 100.5 pixels give 1507 twips rather than 1500.
    return long(document()->documentLayout()->documentSize().height() * kTwipsPerPixel);
}

int HyperView::SelStart() const
{
    return textCursor().selectionStart();
}

// Moving the position also drops the selection, so a caller sets SelStart first and SelLength
// after it.
void HyperView::setSelStart(int start)
{
    QTextCursor c = textCursor();
    // characterCount includes the final paragraph separator: "abc" counts 4 and its last valid
    // position is 3. An empty document counts 1, which leaves position 0.
    c.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

long HyperView::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void HyperView::setSelLength(long length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // A negative length selects nothing, and one past the end stops at the last position.
    const long end = std::clamp<long>(start + std::max<long>(length, 0), 0, document()->characterCount() - 1);
    c.setPosition(start);
    c.setPosition(int(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QColor HyperView::BackColor() const
{
    return viewport()->palette().color(QPalette::Base);
}

void HyperView::setBackColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

int HyperView::Left() const { return x() * kTwipsPerPixel; }
int HyperView::Top() const { return y() * kTwipsPerPixel; }
int HyperView::Width() const { return width() * kTwipsPerPixel; }
int HyperView::Height() const { return height() * kTwipsPerPixel; }
// Whole pixels are stored, so a value may read back smaller: setLeft(100) moves to pixel 6 and
// Left() then gives 90.
void HyperView::setLeft(int twips) { move(twips / kTwipsPerPixel, y()); }
void HyperView::setTop(int twips) { move(x(), twips / kTwipsPerPixel); }
void HyperView::setWidth(int twips) { resize(std::max(0, twips / kTwipsPerPixel), height()); }
void HyperView::setHeight(int twips) { resize(width(), std::max(0, twips / kTwipsPerPixel)); }

// Relies on a hot spot's anchor carrying its tag as a decimal href. Plain text has an empty href,
// which fails the conversion and yields no tag.
std::optional<int> HyperView::tagAt(const QPoint &viewportPos) const
{
    const QString href = anchorAt(viewportPos);
    bool ok = false;
    const int tag = href.toInt(&ok);
    return ok ? std::optional<int>(tag) : std::nullopt;
}

// Needs m_hotSpots in text order. With spots at 10-15 and 40-44 and the first one selected,
// forward searches from 15 and finds 40; the next call searches from 44, finds none and wraps to
// the first. Backward searches from the selection's start, so the selected spot is not found
// again.
long HyperView::focusHotSpot(bool forward)
{
    if (m_hotSpots.empty())
        return 0;
    const QTextCursor current = textCursor();
    const int from = forward ? current.selectionEnd() : current.selectionStart();
    const HotSpotRange *next = nullptr;
    if (forward) {
        auto it = std::find_if(m_hotSpots.begin(), m_hotSpots.end(), [&](const HotSpotRange &s) { return s.start >= from; });
        next = it != m_hotSpots.end() ? &*it : &m_hotSpots.front();
    } else {
        auto it = std::find_if(m_hotSpots.rbegin(), m_hotSpots.rend(), [&](const HotSpotRange &s) { return s.end <= from; });
        next = it != m_hotSpots.rend() ? &*it : &m_hotSpots.back();
    }
    QTextCursor c(document());
    c.setPosition(next->start);
    c.setPosition(next->end, QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
    return next->tag;
}

void HyperView::raiseClick(long tag)
{
    // Stored before the signal, because handlers of Click read htag().
    m_htag = tag;
    emit Click();
}

// Caught here because Qt's event handling may use Tab to move the focus before keyPressEvent sees
// it. Both Tab and Backtab are reported as 9.
bool HyperView::event(QEvent *e)
{
    // Tab is the windows' key (they move to the next hot spot), not focus travel.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            emit KeyPress(9);
            return true;
        }
    }
    return QTextBrowser::event(e);
}

// KeyPress goes out before Enter is handled, so a directly connected handler that moves the
// selection decides which hot spot is clicked. Keys without text, such as the arrows, send no
// KeyPress.
void HyperView::keyPressEvent(QKeyEvent *e)
{
    if (!e->text().isEmpty())
        emit KeyPress(e->text().at(0).unicode());
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        const QTextCursor c = textCursor();
        // Leaves the loop at the first match: a Click handler may install another document, which
        // replaces the list being walked.
        for (const HotSpotRange &s : m_hotSpots)
            if (c.hasSelection() && s.start == c.selectionStart() && s.end == c.selectionEnd())
                return raiseClick(s.tag);
        return;
    }
    QTextBrowser::keyPressEvent(e);
}

void HyperView::mousePressEvent(QMouseEvent *e)
{
    m_pressPos = e->position().toPoint();
    // Pressing another button during a left press clears the flag, so that left release is no
    // click.
    m_pressed = e->button() == Qt::LeftButton;
    QTextBrowser::mousePressEvent(e);
}

void HyperView::mouseReleaseEvent(QMouseEvent *e)
{
    QTextBrowser::mouseReleaseEvent(e);
    const QPoint pos = e->position().toPoint();
    if (!m_pressed || e->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // 3 pixels across and 1 down make 4, still a click; 3 and 2 make 5, a drag.
    if ((pos - m_pressPos).manhattanLength() > kClickSlop)
        return;   // a selection drag, not a click
    raiseClick(tagAt(pos).value_or(0));
}

void HyperView::mouseMoveEvent(QMouseEvent *e)
{
    // The base class runs first, so that the pointer shape set below is the one that stays.
    QTextBrowser::mouseMoveEvent(e);
    const QPoint pos = e->position().toPoint();
    updateHotSpotCursor(pos);
    emit MouseMove(buttonState(e->buttons()), shiftState(e->modifiers()), float(pos.x() * kTwipsPerPixel),
                   float(pos.y() * kTwipsPerPixel));
}

void HyperView::updateHotSpotCursor(const QPoint &viewportPos)
{
    // The position asked for by setMouseHPointer can lie outside the viewport.
    if (!viewport()->rect().contains(viewportPos))
        return;
    if (tagAt(viewportPos))
        viewport()->setCursor(hotSpotShape(m_mouseHPointer));
    else
        viewport()->setCursor(Qt::ArrowCursor);
}
