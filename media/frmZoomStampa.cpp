/*
 * Asks for the print scale in a small dialog and turns the typed text into a number. The text
 * field is the only channel for the answer: OK leaves an accepted scale in it, while the exit
 * button overwrites it with kExitAnswer. Both then hide the window instead of unloading it, so the
 * caller can still read ScalaXText, pass it through printScale and unload the dialog itself.
 */
#include "media/frmZoomStampa.h"

#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/base/Twips.h"
#include "support/AppSupport.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Both bounds are allowed, and they are tested before rounding: 9.4 is refused although it would
// round to 9.
constexpr double kLowestScale = 1;
constexpr double kHighestScale = 9;

const QString kDesignScale = QStringLiteral("4");

} // namespace

frmZoomStampa::frmZoomStampa()
{
    setObjectName(QStringLiteral("frmZoomStampa"));
    setDesignSize(2520, 1665, Frame::FixedDialog);
    // A title bar with the caption, but no control box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("Print"));
    createControls();
    wireEvents();
}

void frmZoomStampa::createControls()
{
    const QFont font = Fonts::font(QStringLiteral("Times New Roman"), 12, true);

    Label5 = new Label(this, QStringLiteral("Label5"));
    Label5->setPlace(120, 180, 1095, 375);
    Label5->setFont(font);
    Label5->setCaption(QStringLiteral("Zoom :"));

    ScalaX = new QLineEdit(this);
    ScalaX->setObjectName(QStringLiteral("ScalaX"));
    ScalaX->setGeometry(Twips::rect(1320, 120, 960, 420));
    ScalaX->setFont(font);
    ScalaX->setAlignment(Qt::AlignCenter);
    QPalette white = ScalaX->palette();
    white.setColor(QPalette::Base, Qt::white);
    ScalaX->setPalette(white);
    ScalaX->setText(kDesignScale);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(120, 690, 1035, 420));
    CmdUscita = new QPushButton(QStringLiteral("Uscita"), this);
    CmdUscita->setObjectName(QStringLiteral("CmdUscita"));
    CmdUscita->setGeometry(Twips::rect(1245, 690, 1035, 420));
    // Keeps this button from becoming a dialog's default, the one that Enter presses, when it gets
    // the focus.
    CmdUscita->setAutoDefault(false);
}

void frmZoomStampa::wireEvents()
{
    on(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
    on(CmdUscita, &QPushButton::clicked, [this] { CmdUscita_Click(); });
}

QString frmZoomStampa::ScalaXText() const { return ScalaX->text(); }

void frmZoomStampa::Form_Load()
{
    CentraForm(*this);
    Command1->setText(CapPrint);
    CmdUscita->setText(CapExit);
}

// A refused entry leaves the dialog open with its text untouched. Empty text or text without a
// leading number counts as 0 and is refused too.
void frmZoomStampa::Command1_Click()
{
    const double scale = leadingNumber(ScalaX->text());
    if (scale < kLowestScale || scale > kHighestScale) {
        MsgBox(MsgScaleError, 0);
        return;
    }
    Hide();
}

void frmZoomStampa::CmdUscita_Click()
{
    // The caller recognises the exit by comparing printScale of this text with kExitAnswer, so
    // that constant must be a whole number that fits a short and lies outside 1 to 9.
    ScalaX->setText(QString::number(kExitAnswer));
    Hide();
}

// A close from the window system is a way out like the exit button, never an OK.
void frmZoomStampa::Form_CloseRequest() { CmdUscita_Click(); }

// Reads the number that the text begins with and ignores the rest: " 4.5x" gives 4.5, "2,5" gives
// 2 and "abc" gives 0.
double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++digits;
    }
    // Digits on either side of the point count, so ".5" and "5." are numbers, but a lone sign or
    // point is 0.
    if (digits == 0)
        return 0;
    qsizetype end = i;
    // An exponent counts only when digits follow it ("2e" is 2, "2e1" is 20).
    if (i < n && (text[i].toLower() == QLatin1Char('e') || text[i].toLower() == QLatin1Char('d'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        const qsizetype exponentStart = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        if (j > exponentStart)
            end = j;
    }
    QString number = text.mid(start, end - start);
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A value too large for a double, such as "1e999", fails the conversion and also ends as 0.
    return ok ? value : 0;
}

short printScale(const QString &text)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    // The clamp comes before the cast because converting a double outside the range of short is
    // undefined.
    const double rounded = std::nearbyint(leadingNumber(text));
    return short(std::clamp(rounded, double(std::numeric_limits<short>::min()),
                            double(std::numeric_limits<short>::max())));
}
