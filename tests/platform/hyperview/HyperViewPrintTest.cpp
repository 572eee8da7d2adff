#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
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

// A bordered table of three columns whose right edge lies `right` twips from the margin.
QByteArray borderedTable(int right)
{
    const QByteArray border = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                              "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
    QByteArray row = "\\trowd\\trgaph70";
    for (int i = 1; i <= 3; ++i)
        row += border + "\\cellx" + QByteArray::number(right * i / 3);
    row += "\n\\pard\\intbl\\fs20 Leftcell\\cell \\pard\\intbl\\fs20 Middlecell\\cell "
           "\\pard\\intbl\\fs20 Rightcell\\cell \\row\n";
    return "{\\rtf1\\ansi\\fs22 Text above the table.\\par\n" + row + row + row + row +
           "\\pard Text below the table.\\par}";
}

// Where each word of the page begins and ends across, in points, as pdftotext places it.
QMap<QString, std::pair<double, double>> wordSpans(const QString &pdf)
{
    QMap<QString, std::pair<double, double>> spans;
    const QRegularExpression word("xMin=\"([\\d.]+)\"[^>]*xMax=\"([\\d.]+)\"[^>]*>([^<]+)</word>");
    for (const auto &m : word.globalMatch(run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"})))
        spans[m.captured(3)] = {m.captured(1).toDouble(), m.captured(2).toDouble()};
    return spans;
}

// Where vertical lines cross the first page over at least `minHeight` points (the table's
// borders), in points from its left edge.
QList<double> verticalLines(const QString &pdf, double minHeight)
{
    constexpr int kDotsPerPoint = 2;
    const QString png = pdf + ".page";
    run("pdftoppm", {"-r", QString::number(72 * kDotsPerPoint), "-gray", "-png", "-singlefile", pdf, png});
    const QImage page(png + ".png");
    QList<double> lines;
    int lastX = -2;
    for (int x = 0; x < page.width(); ++x) {
        int dark = 0, longest = 0;
        for (int y = 0; y < page.height(); ++y) {
            dark = qGray(page.pixel(x, y)) < 200 ? dark + 1 : 0;
            longest = std::max(longest, dark);
        }
        if (longest < minHeight * kDotsPerPoint)
            continue;
        if (lastX < x - 1)
            lines.append(double(x) / kDotsPerPoint);
        lastX = x;
    }
    return lines;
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

// A whole print session of the view into the PDF file pdf.
void printToPdf(HyperView &view, const QString &pdf)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_EQ(HV_PRINT_START(nullptr, &printer, 1, 1), 0);
    printView(view);
    HV_PRINT_FINISH();
}

} // namespace

TEST(HyperViewPrint, EveryPageOfTheDocumentReachesThePrinter)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    HyperView view;
    view.loadRtf(longDocument(150));
    ASSERT_NO_FATAL_FAILURE(printToPdf(view, pdf));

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

TEST(HyperViewPrint, ATableWiderThanTheTextAreaPrintsWholeScaledToIt)
{
    // The text area is 8140 twips wide (407 points): a page-wide table of 9636 twips is drawn
    // scaled down to it, border and all; a narrower one keeps its own width.
    struct Case {
        int tableRight;
        double printedWidth;   // points between the outer borders
    };
    for (const Case c : {Case{9636, 407.0}, Case{6000, 300.0}}) {
        SCOPED_TRACE(c.tableRight);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("table.pdf");
        HyperView view;
        view.loadRtf(borderedTable(c.tableRight));
        ASSERT_NO_FATAL_FAILURE(printToPdf(view, pdf));

        const auto words = wordSpans(pdf);
        for (const char *w : {"Leftcell", "Middlecell", "Rightcell", "above", "below"})
            EXPECT_TRUE(words.contains(w)) << w;   // the text is still text
        const QList<double> lines = verticalLines(pdf, 30);
        ASSERT_EQ(lines.size(), 4);   // the borders left and right of each cell
        EXPECT_NEAR(lines.last() - lines.first(), c.printedWidth, 3.0);
        EXPECT_LT(words.value("Rightcell").second, lines.last());   // the right border is drawn
        EXPECT_GT(words.value("Rightcell").first, lines[2]);
        EXPECT_GT(words.value("Leftcell").first, lines.first());
    }
}

TEST(HyperViewPrint, PrintWithoutASessionPrintsNothing)
{
    HyperView view;
    long y = 1000;
    // Without a session the call returns 1 and leaves y where it was.
    EXPECT_EQ(HV_PRINT(view, y, 1000, 14400, 1000, 9140, 0, -1, 0), 1);
    EXPECT_EQ(y, 1000);
}
