#include "media/frmImgZoom.h"

#include "media/FigurePrinting.h"
#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"
#include "platform/picture/PictureControl.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "support/DocumentLoading.h"
#include "support/AppSupport.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>
#include <limits>

namespace {

enum Button { Print = 0, Exit = 1, Previous = 2, Next = 3 };

constexpr int kDesignZoom = 10;
constexpr int kEscape = 27;
constexpr int kSeriesKey = 30000;       // pictures named with 9 characters
constexpr int kLongNameKey = 300000;    // every other length

const QString kPrecedente = QStringLiteral("Precedente");
const QString kSuccessiva = QStringLiteral("Successiva");

const QColor kBackColor(235, 216, 199);
const QColor kLabelText(64, 64, 64);

// The number part of a picture name: from its second character up to its first ".", or to
// its end when it has none.
QString numberPart(const QString &name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return name.mid(1, dot < 0 ? -1 : dot - 1);
}

// A neighbour's name comes from the database and may hold more digits than a key can: far
// past any key the value keeps only its last digit, which numbers the image, and stays out
// of every key's range instead of overflowing.
constexpr qint64 kBeyondAnyKey = 1'000'000'000'000;

// The value of the digits that the number part begins with (a language letter after them is
// not part of it); 0 without a leading digit.
qint64 numberOf(const QString &part)
{
    qint64 value = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        value = value * 10 + digit;
        if (value >= kBeyondAnyKey)
            value = kBeyondAnyKey + digit;
    }
    return value;
}

qint64 figureKey(const QString &part, bool nineCharacters)
{
    return numberOf(part) + (nineCharacters ? kSeriesKey : kLongNameKey);
}

QString imageNumberText(qint64 key)
{
    return QStringLiteral("Image #") + QString::number(key).right(1);
}

// A single-precision value as the window prints it: no zero before the decimal point and no
// trailing zeros (.5, 1, 2.5, 10).
QString printedSingle(float value)
{
    QString text = QString::number(double(value), 'g', 7);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

} // namespace

frmImgZoom::frmImgZoom()
{
    setObjectName(QStringLiteral("frmImgZoom"));
    setCaption(QString());
    setDesignSize(11535, 8025, Frame::Thin);
    setBackColor(kBackColor);
    setScaleMode(ScalePixels);
    createControls();
    wireEvents();
}

frmImgZoom::~frmImgZoom() = default;

void frmImgZoom::createControls()
{
    alltext1 = new HyperView(this);
    alltext1->setObjectName(QStringLiteral("alltext1"));
    alltext1->setGeometry(Twips::rect(0, 0, 11535, 1215));
    alltext1->setEnabled(false);

    Picture1 = new PictureControl(this, QStringLiteral("Picture1"));
    Picture1->setPlace(0, 1215, 11535, 6135);

    ZoomBar = new QScrollBar(Qt::Horizontal, this);
    ZoomBar->setObjectName(QStringLiteral("ZoomBar"));
    ZoomBar->setGeometry(Twips::rect(0, 7440, 3615, 495));
    ZoomBar->setRange(1, 100);
    ZoomBar->setSingleStep(1);
    ZoomBar->setPageStep(10);
    ZoomBar->setValue(kDesignZoom);
    ZoomBar->setFocusPolicy(Qt::StrongFocus);
    ZoomBar->setInvertedControls(false);   // the right arrow key zooms in, as the right arrow button
    ZoomBar->installEventFilter(this);

    const auto infoLabel = [this](const char *name, double top) {
        auto *label = new Label(this, QString::fromLatin1(name));
        label->setPlace(3600, top, 1935, 255);
        label->setBorderStyle(1);
        label->setBackStyle(1);
        label->setAlignment(2);
        label->setFontSpec(QStringLiteral("Arial"), 9.75);
        label->setForeColor(kLabelText);
        label->setBackColor(kBackColor);
        return label;
    };
    CurrentImage = infoLabel("CurrentImage", 7440);
    ShowZoom = infoLabel("ShowZoom", 7680);

    createCaptionButtons(this, QStringLiteral("cmdT"), cmdT,
                         {{Previous, "Previous Image", 5580, 7560, 1995, 375},
                          {Next, "Next Image", 7620, 7560, 1575, 375},
                          {Print, "Print", 9240, 7560, 1095, 375},
                          {Exit, "Exit", 10320, 7560, 1095, 375}});
}

void frmImgZoom::wireEvents()
{
    on(ZoomBar, &QScrollBar::valueChanged, [this] { ZoomBar_Change(); });
    wireButtons(cmdT, [this](int i) { cmdT_Click(i); }, [this](int i) { cmdT_MouseMove(i); });
    on(Picture1, &PictureControl::MouseDown, [this] { Picture1_MouseDown(); });
    on(Picture1, &PictureControl::MouseMove, [this] { Picture1_MouseMove(); });
}

void frmImgZoom::Form_Load()
{
    HV_TABLESTATUS(*alltext1, 1);
    try {
        m_connection.open();
        m_connection.rsHotSpot = m_connection.openTable(ContentSchema::HotSpot, ContentSchema::Tag);
    } catch (const RuntimeError &e) {
        // ApriForm then finds no row for any picture and unloads the window, so the next
        // zoom tries the database again.
        m_connection.close();
        MsgBox(ErrorMessageText(e.Number(), e.Description()), 0);
    }
    CentraForm(*this);
    ZoomBar_Change();
    Screen::setMousePointer(Screen::vbDefault);
}

void frmImgZoom::Form_Unload() { m_connection.close(); }

void frmImgZoom::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void frmImgZoom::Picture1_MouseMove() { m_hover.SpegniPulsanti(); }

void frmImgZoom::cmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void frmImgZoom::ApriForm(const QString &NomeImmagine)
{
    if (!m_connection.rsHotSpot) {
        Unload();
        return;
    }
    Picture1->setPictureFile(NomeImmagine);
    Picture1->setZoomFactor(1);
    Picture1->Refresh();

    const QString last9 = NomeImmagine.right(9);
    const QString name = last9.startsWith(QLatin1Char('I')) ? last9 : NomeImmagine.right(10);
    const QString part = numberPart(name);
    const QString captionFile = QStringLiteral("D") + part + QStringLiteral(".RTF");
    const QString captionPath = PathImg + trimBlanks(captionFile);
    // The strip shows this picture's caption or nothing, as in a window just loaded: after a
    // zoom on a picture without a row the window stays loaded, holding that picture's caption.
    alltext1->ClearAll();
    alltext1->setEnabled(false);
    if (WindowsPath::isReadableFile(captionPath))
        CaricaDocumento(captionPath, kRtfDataType);

    const qint64 key = figureKey(part, captionFile.size() == 9);
    CurrentImage->setCaption(imageNumberText(key));
    if (!seekRow(key))
        return;
    takeNeighbours();
    Screen::setMousePointer(Screen::vbDefault);
    ZoomBar->setFocus();
    ShowModal();
}

// A key beyond the range of field Tag has no row.
bool frmImgZoom::seekRow(qint64 key)
{
    if (key > std::numeric_limits<qint32>::max())
        return false;
    Recordset &rs = *m_connection.rsHotSpot;
    rs.Seek(QStringLiteral("="), QVariant::fromValue<qint32>(qint32(key)));
    return !rs.NoMatch();
}

// The neighbours of the row just found; a Null or blank name means there is none that way.
void frmImgZoom::takeNeighbours()
{
    const Recordset &rs = *m_connection.rsHotSpot;
    ImmPrecedente.clear();
    ImmSuccessiva.clear();
    cmdT[Next]->setVisible(false);
    cmdT[Previous]->setVisible(false);
    const QVariant previous = rs.Fields(kPrecedente);
    if (!previous.isNull() && !trimBlanks(previous.toString()).isEmpty()) {
        ImmPrecedente = previous.toString();
        cmdT[Previous]->setVisible(true);
    }
    const QVariant next = rs.Fields(kSuccessiva);
    if (!next.isNull() && !trimBlanks(next.toString()).isEmpty()) {
        ImmSuccessiva = next.toString();
        cmdT[Next]->setVisible(true);
    }
}

// The caption strip keeps the caption of the picture that the window opened on.
void frmImgZoom::showNeighbour(const QString &fileName)
{
    Picture1->setPictureFile(PathImg + fileName);
    Picture1->setZoomFactor(1);
    Picture1->Refresh();
    ZoomBar->setValue(kDesignZoom);
    ZoomBar->update();
    const qint64 key = figureKey(numberPart(fileName), fileName.size() == 9);
    Tag = QString::number(key);
    CurrentImage->setCaption(imageNumberText(key));
    // A neighbour without a row keeps the old neighbours and buttons.
    if (!seekRow(key))
        return;
    takeNeighbours();
}

void frmImgZoom::cmdT_Click(int Index)
{
    switch (Index) {
    case Print:
        PrintFigure(*Picture1, CommonDialog1);
        break;
    case Exit:
        Unload();
        break;
    case Previous:
        showNeighbour(ImmPrecedente);
        break;
    case Next:
        showNeighbour(ImmSuccessiva);
        break;
    default:
        break;
    }
}

void frmImgZoom::ZoomBar_Change()
{
    const float factor = float(ZoomBar->value()) / 10;
    Picture1->setZoomFactor(factor);
    ShowZoom->setCaption(QStringLiteral(" Zoom Factor: ") + printedSingle(factor));
}

void frmImgZoom::ZoomBar_KeyDown(int KeyCode)
{
    if (KeyCode == kEscape)
        ZoomBar->setValue(kDesignZoom);
}

// The pointer tells which ways the zoomed picture can be scrolled; dragging does not pan it,
// the scroll bars do.
void frmImgZoom::Picture1_MouseDown()
{
    const float zoom = Picture1->ZoomFactor();
    const long W = std::lrint(float(Picture1->PictureWidth()) * zoom);
    const long H = std::lrint(float(Picture1->PictureHeight()) * zoom);
    const bool wider = W > Picture1->ViewWidth();
    const bool taller = H > Picture1->ViewHeight();
    if (wider && taller)
        Picture1->setPicturePointer(5);
    else if (taller)
        Picture1->setPicturePointer(7);
    else if (wider)
        Picture1->setPicturePointer(9);
}

void frmImgZoom::CaricaDocumento(const QString &path, int dataType)
{
    DocumentLoadSteps steps;
    steps.enableView = true;
    ::CaricaDocumento(*alltext1, path, dataType, steps);
}

bool frmImgZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ZoomBar && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        guard([this] { ZoomBar_KeyDown(kEscape); });
        return true;
    }
    return Form::eventFilter(watched, event);
}
