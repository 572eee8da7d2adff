/*
 * Checks the printing of a figure from the two dialogs down to the finished PDF file. The
 * fixture's printer hook turns the QPrinter into a PDF writer and answerScale plays the user in
 * the scale dialog, so PrintFigure runs to its end unattended. The result is read back with the
 * pdfinfo and pdfimages tools, which must be found on the path. The tests that do without the
 * fixture exercise the scale dialog, the rounding of its text and the printing notice directly.
 */
#include "media/FigurePrinting.h"
#include "media/FrmPrinting.h"
#include "media/frmImgZoom.h"
#include "media/frmZoomStampa.h"
#include "platform/picture/PictureControl.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "support/AppSupport.h"
#include "tests/media/ZoomTestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// One image on a PDF page: its size in pixels and its resolution as placed there, from which the
// print scale follows as 600 / ppi.
struct PdfImage
{
    int width = 0, height = 0, ppi = 0;
};

// Runs a tool, waiting up to Qt's default of 30 seconds, and returns its standard output. A
// program that cannot start gives an empty text, which pageCount turns into -1 and images into an
// empty list, so a missing tool shows up as a failed expectation.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the number after the six characters of "Pages:" in the output of pdfinfo. Without such a
// line the answer is -1, which no real document can have.
int pageCount(const QString &pdf)
{
    const QStringList lines = run("pdfinfo", {pdf}).split('\n');
    for (const QString &line : lines)
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The images of the document as pdfimages lists them: size and resolution on the page.
std::vector<PdfImage> images(const QString &pdf)
{
    std::vector<PdfImage> found;
    const QStringList lines = run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {   // two heading lines
        // Folding the column padding into single blanks lets the fields be counted: 2 is the type,
        // 3 and 4 the width and height, 12 the horizontal resolution. Rows of another type, such
        // as smask, are left out.
        const QStringList f = lines[i].simplified().split(' ');
        if (f.size() >= 14 && f[2] == "image")
            found.push_back({f[3].toInt(), f[4].toInt(), f[12].toInt()});
    }
    return found;
}

// Prints through the printer hook into a PDF file of the test's folder and answers the scale
// dialog with a text and OK (or with its exit for a null text).
class FigurePrintTest : public ZoomTest
{
protected:
    void SetUp() override
    {
        ZoomTest::SetUp();
        m_pdf = m_config.root() + "/figure.pdf";
        // Takes the place of the printer dialog: returning true stands for OK and false for
        // Cancel, as m_printerOk says at the time of the call.
        CommonDialog::setPrinterHook([this](QPrinter &printer) {
            ++m_printerDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            return m_printerOk;
        });
    }
    void TearDown() override
    {
        // The hook is static and captures this, so it must be cleared before the fixture is
        // destroyed.
        CommonDialog::setPrinterHook({});
        ZoomTest::TearDown();
    }

    // Has to be called before PrintFigure, because the dialog is modal and nothing after that call
    // runs until it closes. Only the pointer to the text is kept, so the text must live until
    // then; the tests pass literals.
    void answerScale(const char *text)
    {
        m_hooks.onModal("frmZoomStampa", [this, text](Form &dialog) {
            ++m_scaleDialogs;
            QLineEdit *box = dialog.findChild<QLineEdit *>("ScalaX");
            EXPECT_EQ(box->text(), "4");   // every print starts from the design text
            if (!text) {
                dialog.findChild<QPushButton *>("CmdUscita")->click();
                return;
            }
            box->setText(QString::fromLatin1(text));
            dialog.findChild<QPushButton *>("Command1")->click();
        });
    }

    QString m_pdf;
    bool m_printerOk = true;
    int m_printerDialogs = 0;
    int m_scaleDialogs = 0;
};

TEST_F(FigurePrintTest, OnePageWithThePictureAtTheChosenScale)
{
    // This maps S: to the test's folder and creates IMG in it, so it comes before the picture is
    // written and loaded.
    useOwnPictures();
    writePicture("I0001.BMP", {300, 200});
    PictureControl control(nullptr, "Picture1");
    control.setPictureFile("S:\\IMG\\I0001.BMP");
    CommonDialog dialog;
    // Print dots are 1/600 inch: a picture pixel at scale s covers s dots, so s = 600 / ppi.
    const struct
    {
        // The typed text is first rounded to a whole scale: 2.5 becomes 2 and gives 600 / 2 = 300,
        // 3.5 becomes 4 and gives 150. For 9 the quotient 66.7 is listed as 67.
        const char *typed;
        int ppi;
    } cases[] = {{"4", 150}, {"1", 600}, {"9", 67}, {"2.5", 300}, {"3.5", 150}, {" 5", 120}, {"3x", 200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The file left by the previous case would satisfy the existence check below.
        QFile::remove(m_pdf);
        answerScale(c.typed);
        PrintFigure(control, dialog);
        EXPECT_EQ(dialog.Flags, 524300);
        EXPECT_TRUE(dialog.CancelError);
        ASSERT_TRUE(QFile::exists(m_pdf));
        EXPECT_EQ(pageCount(m_pdf), 1);
        const std::vector<PdfImage> found = images(m_pdf);
        // Stops the test before found[0] is read from an empty list.
        ASSERT_EQ(found.size(), 1u);
        // The pixels stay 300 x 200 at each scale and only the resolution changes: the picture is
        // stretched on the page, not resampled.
        EXPECT_EQ(found[0].width, 300);
        EXPECT_EQ(found[0].height, 200);
        EXPECT_EQ(found[0].ppi, c.ppi);
        EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
    }
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(FigurePrintTest, PrinterCancelOrScaleExitPrintsNothing)
{
    useOwnPictures();
    writePicture("I0001.BMP", {300, 200});
    PictureControl control(nullptr, "Picture1");
    control.setPictureFile("S:\\IMG\\I0001.BMP");
    CommonDialog dialog;

    m_printerOk = false;
    answerScale("4");
    PrintFigure(control, dialog);
    EXPECT_EQ(m_printerDialogs, 1);
    // An answer was registered, yet the scale dialog must not appear: the printer is asked first,
    // and its Cancel ends the print.
    EXPECT_EQ(m_scaleDialogs, 0);
    EXPECT_FALSE(QFile::exists(m_pdf));

    m_printerOk = true;
    // A null text makes answerScale press the exit. The counters are not reset, but the first run
    // left m_scaleDialogs at 0, so the 1 below belongs to this run.
    answerScale(nullptr);
    PrintFigure(control, dialog);
    EXPECT_EQ(m_scaleDialogs, 1);
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
    EXPECT_TRUE(m_hooks.boxes().empty());
    // The dialog must not stay loaded after its exit, or the next print would find the old answer
    // in it instead of the design text.
    EXPECT_FALSE(DefaultInstance<frmZoomStampa>::exists());
}

TEST_F(FigurePrintTest, ZoomWindowPrintsThePictureItShowsWhateverTheZoom)
{
    useOwnPictures();
    writePicture("I0002.BMP", {300, 200});
    writePicture("I0013E.BMP", {200, 100});
    answerScale("2");
    m_hooks.onModal("frmImgZoom", [](Form &form) {
        form.show();
        cmdT(form, 3)->click();   // Next: I0013E.BMP
        zoomBar(form)->setValue(70);
        // Button 0 prints and button 1 then closes the window, which lets ApriForm return.
        cmdT(form, 0)->click();
        cmdT(form, 1)->click();
    });
    frmImgZoom::instance().ApriForm("S:\\IMG\\I0002.BMP");
    const std::vector<PdfImage> found = images(m_pdf);
    ASSERT_EQ(found.size(), 1u);
    // Width 200 is that of I0013E.BMP, reached with Next, not the 300 of the picture opened first.
    // The 300 ppi come from 600 / 2, so the bar's value of 70 plays no part.
    EXPECT_EQ(found[0].width, 200);
    EXPECT_EQ(found[0].ppi, 300);
}

// The reader's print loads the file it is given into its hidden control and closes the
// printing notice, which nothing had opened.
TEST_F(FigurePrintTest, ReaderPrintLoadsItsFigureAndGivesItsViewTheFocusBack)
{
    useOwnPictures();
    writePicture("I0021.PNG", {120, 90});
    PictureControl hidden(nullptr, "ImgPic");
    QWidget reader;
    auto *view = new QLineEdit(&reader);
    auto *other = new QLineEdit(&reader);
    reader.show();
    // The focus starts on the other field, so finding it on view afterwards proves that the print
    // moved it.
    other->setFocus();
    CommonDialog dialog;
    answerScale("6");
    PrintFigure(hidden, dialog, "S:\\IMG\\I0021.PNG", *view);
    EXPECT_EQ(reader.focusWidget(), view);
    EXPECT_EQ(hidden.PictureFile(), "S:\\IMG\\I0021.PNG");
    const std::vector<PdfImage> found = images(m_pdf);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].width, 120);
    EXPECT_EQ(found[0].ppi, 100);
    EXPECT_FALSE(DefaultInstance<FrmPrinting>::exists());
}

TEST(PrintScaleDialog, AcceptsOneToNineAndRefusesTheRest)
{
    UiHooks hooks;
    setEnglishLanguage();
    const struct
    {
        // The range holds for the number before rounding: 9.4 and 0.6 are refused although they
        // would round to 9 and 1. Text after a leading number is ignored, while x3 has no leading
        // number at all.
        const char *typed;
        bool accepted;
    } cases[] = {{"1", true},    {"9", true},    {"3x", true},  {" 5", true},  {"2.5", true},  {"0", false},
                 {"10", false},  {"100", false}, {"-3", false}, {"abc", false}, {"", false},   {"9.4", false},
                 {"0.6", false}, {"x3", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        frmZoomStampa &dialog = frmZoomStampa::instance();
        dialog.show();
        QLineEdit *box = dialog.findChild<QLineEdit *>("ScalaX");
        box->setText(QString::fromLatin1(c.typed));
        // The hooks collect boxes over all the cases, so a refusal is seen as one more than
        // before.
        const size_t before = hooks.boxes().size();
        dialog.findChild<QPushButton *>("Command1")->click();
        // An accepted scale only hides the dialog, whose text can still be read afterwards; a
        // refused one leaves it open with the text as typed.
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(dialog.ScalaXText(), c.typed);
        if (!c.accepted) {
            ASSERT_EQ(hooks.boxes().size(), before + 1);
            EXPECT_EQ(hooks.boxes().back().text, "Error: the scale must be between 1 and 9");
            EXPECT_EQ(hooks.boxes().back().style, 0);
        }
        dialog.Unload();
    }
}

TEST(PrintScaleDialog, ExitAnswersOneHundredAndTheButtonsFollowTheLanguage)
{
    UiHooks hooks;
    const struct
    {
        const char *language;
        const char *print, *exit;
    } cases[] = {{"English", "&Print", "&Exit"}, {"Italiano", "&Stampa", "&Uscita"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the dialog is created, because its texts are checked before
        // it is shown.
        ImpostaLingua(c.language);
        frmZoomStampa &dialog = frmZoomStampa::instance();
        // The window caption and the label stay the same in both languages; only the buttons
        // change.
        EXPECT_EQ(dialog.Caption(), "Print");
        EXPECT_EQ(dialog.findChild<Label *>("Label5")->Caption(), "Zoom :");
        EXPECT_EQ(dialog.findChild<QPushButton *>("Command1")->text(), c.print);
        EXPECT_EQ(dialog.findChild<QPushButton *>("CmdUscita")->text(), c.exit);
        EXPECT_EQ(dialog.ScalaXText(), "4");
        dialog.show();
        dialog.findChild<QPushButton *>("CmdUscita")->click();
        EXPECT_FALSE(dialog.isVisible());
        // The exit puts 100 into the text. That lies outside 1 to 9, so it cannot be mistaken for
        // an accepted scale.
        EXPECT_EQ(dialog.ScalaXText(), "100");
        EXPECT_EQ(printScale(dialog.ScalaXText()), frmZoomStampa::kExitAnswer);
        dialog.Unload();
    }
    EXPECT_TRUE(hooks.boxes().empty());
    setEnglishLanguage();
}

TEST(PrintScale, LeadingNumberRoundedHalvesToEven)
{
    const struct
    {
        // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. An exponent counts only
        // when complete: 1e1 is 10 but 2e is 2. Without a leading number the scale is 0.
        const char *text;
        short scale;
    } cases[] = {{"4", 4}, {"2.5", 2}, {"3.5", 4}, {" 5", 5}, {"3x", 3}, {"abc", 0}, {"", 0},
                 {"-3", -3}, {"1e1", 10}, {"2e", 2}, {"100", 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(printScale(QString::fromLatin1(c.text)), c.scale);
    }
}

TEST(PrintingNotice, CentresItselfWithTheTextOfTheLanguage)
{
    UiHooks hooks;
    Screen::setSizeForTests(QSize(1280, 1024));
    const struct
    {
        const char *letter;
        const char *text;
    } cases[] = {{"E", "Printing ..."}, {"I", "Stampa in Corso ..."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.letter);
        LanguageLetter = c.letter;
        FrmPrinting &notice = FrmPrinting::instance();
        EXPECT_EQ(notice.findChild<Label *>("Label1")->Caption(), c.text);
        // Positions are in twips, 15 to a pixel: (19200 - 4650) / 2 = 7275 from the left and
        // (15360 - 1230) / 2 = 7065 from the top. The tolerance is one pixel.
        EXPECT_NEAR(notice.Left(), (1280 * 15 - 4650) / 2.0, 15);
        EXPECT_NEAR(notice.Top(), (1024 * 15 - 1230) / 2.0, 15);
        EXPECT_FALSE(notice.isVisible());
        notice.Unload();
    }
    // Language and screen size are global, so both are put back for the tests that run later in
    // the same process.
    setEnglishLanguage();
    Screen::setSizeForTests({});
}

} // namespace
