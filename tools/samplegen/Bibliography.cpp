/*
 * Writes an RTF entry for each row of the table Bibliografia, and a generated PDF for some of
 * them. write() reads the rows, takes the entry number from Nome and passes the description on;
 * entryRtf() and writePdf() both split it into authors and the rest. hasFullText() decides both
 * the closing sentence of the RTF and whether the PDF is written, so the two agree.
 */
#include "Bibliography.h"

#include "DescriptionSource.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <stdexcept>

namespace {

// Plain text to RTF: the reader's files are Windows-1252 with \'xx escapes.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x80) {
            out += char(u);
        } else if (u < 0x100) {
            out += QByteArray("\\'") + QByteArray::number(u, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(int(u)) + "?";
        }
    }
    return out;
}

// "Authors. Title. Journal..." -> the authors, and the rest of the reference.
std::pair<QString, QString> splitAuthors(const QString &description)
{
    // Splits at the first full stop followed by a blank and drops the blank: "Abc D. Title.
    // Journal" gives "Abc D." and "Title. Journal". Without one, the whole text is the rest and
    // the authors stay empty.
    const qsizetype dot = description.indexOf(". ");
    if (dot < 0)
        return {QString(), description};
    return {description.left(dot + 1), description.mid(dot + 2)};
}

QByteArray entryRtf(int number, const QString &description, bool fullText)
{
    const auto [authors, rest] = splitAuthors(description);
    // The colour table starts with an empty entry, so \cf0 is the default colour, \cf1 black and
    // \cf3 dark red.
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue160;\\red128\\green0\\blue0;}\r\n"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\\viewkind4\\uc1\r\n";
    rtf += "\\pard\\sb120\\sa240\\f1\\fs28\\b\\cf3 Bibliografia \\endash  Reference "
           + QByteArray::number(number) + "\\cf0\\b0\\par\r\n";
    // A first-line indent of -284 against a left indent of 284 twips makes a hanging indent of
    // about 5 mm.
    rtf += "\\pard\\sa120\\fi-284\\li284\\f0\\fs24 [" + QByteArray::number(number) + "]\\tab ";
    if (!authors.isEmpty())
        rtf += "{\\b " + rtfText(authors) + "} ";
    rtf += "{\\i " + rtfText(rest) + "}\\par\r\n";
    rtf += "\\pard\\sb240\\sa120\\f1\\fs18\\cf1 ";
    rtf += fullText ? "The full text of this article is on the disc: press {\\b Full Text}."
                    : "The full text of this article is not on the disc.";
    rtf += "\\cf0\\par\r\n}\r\n";
    return rtf;
}

void writePdf(const QString &path, int number, const QString &description)
{
    QPdfWriter pdf(path);
    // Page size and resolution are set before width() and height() are read below, since both
    // depend on them.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setTitle(description.left(120));
    pdf.setCreator("samplegen");
    QPainter painter(&pdf);

    const auto [authors, rest] = splitAuthors(description);
    QTextDocument doc;
    doc.setPageSize(QSizeF(pdf.width(), pdf.height()));
    doc.setDefaultFont(QFont("Liberation Serif", 11));
    // The last arg() call fills %2 and %3 in one pass, so a %3 inside the reference itself is not
    // replaced; escaping keeps < and & as text.
    doc.setHtml(QString(
        "<p style='font-size:9pt;color:#555'>Sample edition &ndash; full text of reference %1</p>"
        "<h2>%2</h2><p><b>%3</b></p>"
        "<h3>Abstract</h3>"
        "<p>This page stands in for the published article in the sample edition of the "
        "monograph. It is a generated document: it lets the reader's Full Text button open "
        "a real PDF file that lies beside the bibliography entry of the same number.</p>"
        "<h3>Methods</h3><p>Entry %1 of the bibliography; page drawn for the sample "
        "edition only.</p>")
        .arg(number).arg(rest.toHtmlEscaped(), authors.toHtmlEscaped()));
    doc.drawContents(&painter);
}

}  // namespace

bool Bibliography::hasFullText(int number)
{
    return number % 3 == 0;
}

void Bibliography::write(const QString &descriptionFile, const QString &outDir)
{
    const DescriptionSource::Table table = DescriptionSource::readTable(descriptionFile, "Bibliografia");
    const int nome = table.column("Nome");
    const int descrizione = table.column("Descrizione");
    if (nome < 0 || descrizione < 0)
        throw std::runtime_error("Bibliografia needs the columns Nome and Descrizione");
    QDir().mkpath(outDir);
    for (const QStringList &row : table.rows) {
        // The search window numbers the file by the last three characters of Nome.
        const int number = row.value(nome).right(3).toInt();
        // Number 12 gives B0012 with both extensions, as 12 is divisible by 3; 13 gives the RTF
        // alone.
        const QString base = outDir + QString("/B%1.").arg(number, 4, 10, QChar('0'));
        const QString description = row.value(descrizione);
        QFile rtf(base + "RTF");
        if (!rtf.open(QIODevice::WriteOnly) || rtf.write(entryRtf(number, description, hasFullText(number))) < 0)
            throw std::runtime_error("cannot write " + rtf.fileName().toStdString());
        if (hasFullText(number))
            writePdf(base + "PDF", number, description);
    }
}
