/*
 * Loads RTF files from a temporary folder into a HyperView through CaricaDocumento, and prints the
 * view through PrintHypertext into a PDF. The view starts each test holding "Previous document.",
 * so a load that did nothing shows up as that text still being there. Callbacks passed to the load
 * record or disturb its middle, and a printer hook answers in place of the print dialog. Most
 * tests end by checking that the mouse pointer is back to its default.
 */
#include "platform/base/RuntimeError.h"
#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/Screen.h"
#include "support/DocumentLoading.h"
#include "tests/harness/TempConfig.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The body goes in unescaped, so a caller can pass RTF control words such as \par; a literal brace
// or backslash would be read as markup.
QByteArray rtf(const QString &body) { return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + body.toLatin1() + "}"; }

class DocumentLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config.writeFile("DOC/L1115.RTF", rtf("Chapter one text."));
        m_config.writeFile("DOC/EMPTY.RTF", "");
        m_view.loadRtf(rtf("Previous document."));
    }
    QString shown() const { return m_view.document()->toPlainText().trimmed(); }

    TempConfig m_config;
    HyperView m_view;
};

TEST_F(DocumentLoading, FindsTheFileWhateverTheSeparatorsAndLetterCase)
{
    for (const QString &path : {m_config.root() + "/DOC/L1115.RTF", m_config.root() + "\\\\doc\\\\l1115.rtf",
                                m_config.root() + "//DOC//L1115.RTF"}) {
        SCOPED_TRACE(path.toStdString());
        // Put back on each pass, or the chapter text left by the first path would let the later
        // ones succeed without loading anything.
        m_view.loadRtf(rtf("Previous document."));
        CaricaDocumento(m_view, path, kRtfDataType);
        EXPECT_EQ(shown(), "Chapter one text.");
        EXPECT_TRUE(m_view.Visible());
    }
}

TEST_F(DocumentLoading, MissingOrEmptyFileKeepsThePreviousDocument)
{
    for (const char *name : {"/DOC/NONE.RTF", "/DOC/EMPTY.RTF", "/NOFOLDER/L1115.RTF"}) {
        SCOPED_TRACE(name);
        bool checked = false, loaded = false;
        m_view.setEnabled(false);
        // The first callback runs even when there is nothing to load, the second does not. The
        // view was disabled beforehand, so staying disabled shows that the final enabling belongs
        // to a successful load.
        CaricaDocumento(m_view, m_config.root() + name, kRtfDataType,
                        {[&] { checked = true; }, [&] { loaded = true; }, true});
        EXPECT_TRUE(checked);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(shown(), "Previous document.");
        EXPECT_FALSE(m_view.Enabled());
        EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
    }
}

TEST_F(DocumentLoading, RestoresWriteProtectionAndRunsTheWindowsSteps)
{
    m_view.setWriteProtect(1);
    m_view.setEnabled(false);
    // No protection value is -1 here, so a callback that never ran fails the check for 2.
    int protectionDuringLoad = -1;
    CaricaDocumento(m_view, m_config.root() + "/DOC/L1115.RTF", kRtfDataType,
                    {{}, [&] { protectionDuringLoad = m_view.WriteProtect(); }, true});
    EXPECT_EQ(protectionDuringLoad, 2);   // protected while the document goes in
    EXPECT_EQ(m_view.WriteProtect(), 1);
    EXPECT_TRUE(m_view.Enabled());
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
}

TEST_F(DocumentLoading, AFailingLoadStillShowsTheViewProtectedAndPassesTheError)
{
    m_view.setWriteProtect(1);
    m_view.setEnabled(false);
    const auto fail = [] { throw RuntimeError(7, QStringLiteral("Out of memory")); };
    try {
        // The error is thrown from the second callback, in the middle of the load. The clean-up
        // must still show the view and put protection and pointer back before the error travels
        // on, but must leave the view disabled.
        CaricaDocumento(m_view, m_config.root() + "/DOC/L1115.RTF", kRtfDataType, {{}, fail, true});
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number(), 7);
    }
    EXPECT_TRUE(m_view.Visible());
    EXPECT_EQ(m_view.WriteProtect(), 1);
    EXPECT_FALSE(m_view.Enabled());
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
}

// Needs the programs pdfinfo and pdftotext. If one cannot run, its output is empty: the page count
// becomes 0 or the text is blank, and the caller's checks fail.
QString pdfText(const QString &pdf, int *pages)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    *pages = QRegularExpression("Pages:\\s+(\\d+)").match(out).captured(1).toInt();
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST_F(DocumentLoading, PrintsTheWholeDocumentOverAsManyPagesAsItNeeds)
{
    QString body;
    for (int i = 1; i <= 120; ++i)
        body += QStringLiteral("Paragraph %1 of the chapter.\\par ").arg(i);
    m_view.loadRtf(rtf(body));
    const QString pdf = m_config.root() + "/out.pdf";
    CommonDialog::setPrinterHook([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    CommonDialog dialog;
    QWidget window;
    PrintHypertext(window, m_view, dialog);
    CommonDialog::setPrinterHook({});
    int pages = 0;
    const QString text = pdfText(pdf, &pages);
    EXPECT_GE(pages, 2);
    // The first and last paragraphs together show that no page was dropped. The words after the
    // number matter: "Paragraph 1" alone would also match "Paragraph 10".
    EXPECT_TRUE(text.contains("Paragraph 1 of the chapter."));
    EXPECT_TRUE(text.contains("Paragraph 120 of the chapter."));
    EXPECT_EQ(dialog.Flags, 524300);
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
}

TEST_F(DocumentLoading, CancelInThePrinterDialogPrintsNothing)
{
    const QString pdf = m_config.root() + "/cancelled.pdf";
    CommonDialog::setPrinterHook([&](QPrinter &printer) {
        // The file name is set although the answer is to cancel, so that printing in spite of it
        // would leave a file to find.
        printer.setOutputFileName(pdf);
        return false;
    });
    CommonDialog dialog;
    QWidget window;
    PrintHypertext(window, m_view, dialog);
    // The hook is static and holds a reference to the local pdf, so it must be cleared before the
    // test returns.
    CommonDialog::setPrinterHook({});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
}

} // namespace
