/*
 * Prints HyperView documents to PDF and reads the result back with the external tools pdftotext
 * and pdfinfo. Printing needs a session: HV_PRINT_START takes a printer or an open painter,
 * HV_PRINT draws the view, and HV_PRINT_FINISH closes the session. HV_PRINT is not passed the
 * session, so this state is shared and a test that starts one must finish it.
 */
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// \fs24 counts half-points, so the text is 12 points high; the numbers let a lost paragraph be
// named.
QByteArray longDocument(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\fs24 ";
    for (int i = 1; i <= paragraphs; ++i)
        rtf += "Paragraph number " + QByteArray::number(i) + " of the chapter.\\par ";
    return rtf + "}";
}

// Waits at most 30 seconds and ignores the exit status; a program that cannot start gives empty
// text, which the callers' checks then reject.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the number after "Pages:", so "Pages:   3" gives 3, and returns -1 when there is no such
// line.
int pageCount(const QString &pdf)
{
    const QString info = run("pdfinfo", {pdf});
    for (const QString &line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// HV_PRINT moves y from the top, 1000, to where the text ended, which must lie within the bottom
// limit of 14400.
void printView(HyperView &view)
{
    long y = 1000;
    HV_PRINT(view, y, 1000, 14400, 1000, 9140, 0, -1, 0);
    EXPECT_GT(y, 1000);
    EXPECT_LE(y, 14400);
}

} // namespace

TEST(HyperViewPrint, EveryPageOfTheDocumentReachesThePrinter)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    HyperView view;
    view.loadRtf(longDocument(150));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_EQ(HV_PRINT_START(nullptr, &printer, 1, 1), 0);
    printView(view);
    // The session must end before the PDF is read, as the file is completed only when its document
    // is closed.
    HV_PRINT_FINISH();

    const QString text = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("Paragraph number 1 of the chapter."));
    EXPECT_TRUE(text.contains("Paragraph number 150 of the chapter."));
    // 150 lines of 12 points in a text area 9.3 inches high: about 3 pages, none lost.
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(text.contains(QString("Paragraph number %1 of").arg(i))) << i;
    EXPECT_GE(pageCount(pdf), 3);
}

TEST(HyperViewPrint, PrintsWithThePainterTheCallerOpened)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    HyperView view;
    view.loadRtf(longDocument(3));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QPainter painter(&printer);
    painter.drawText(QPointF(10, 10), " ");
    ASSERT_EQ(HV_PRINT_START(nullptr, &painter, 1, 1), 0);
    printView(view);
    HV_PRINT_FINISH();
    EXPECT_TRUE(painter.isActive());   // the caller ends its own document
    // Here the caller's own end() completes the file, so it must precede the reading below. The
    // single page shows that the session went on with the page already begun.
    painter.end();

    EXPECT_TRUE(run("pdftotext", {pdf, "-"}).contains("Paragraph number 3 of the chapter."));
    EXPECT_EQ(pageCount(pdf), 1);
}

TEST(HyperViewPrint, PrintWithoutASessionPrintsNothing)
{
    HyperView view;
    long y = 1000;
    // Without a session the call returns 1 and leaves y where it was.
    EXPECT_EQ(HV_PRINT(view, y, 1000, 14400, 1000, 9140, 0, -1, 0), 1);
    EXPECT_EQ(y, 1000);
}
