#include "platform/hyperview/RtfReader.h"
#include "tests/harness/SharedFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

const QString kCorpus = QStringLiteral(MIRVA_SHARED_DIR "/corpus/rtf");
// LibreOffice's plain text of each corpus file, as NAME.txt; NO_OUTPUT.tsv lists the files
// it could not read.
const QString kReference = QStringLiteral(MIRVA_SHARED_DIR "/corpus/rtf-text");

// Shares of words that the view's text and the reference text must have in common. They
// are low enough for the two programs' different but fair choices (list labels, hidden text,
// how table cells are joined) and high enough that a lost paragraph or text leaking out of
// a destination (font names, field instructions, picture data) fails.
constexpr double kMinShareOfReference = 0.7;
constexpr double kMinShareOfView = 0.8;

// Files whose reference text is no measure of the view's; each with the reason.
const QHash<QString, const char *> kNoComparison = {
    {"rtfparserkit/testJapaneseUtf8Encoding.rtf",
     "the font's code page is UTF-8; the reference read the bytes as Windows-1252"},
    {"pandoc/table_simple.rtf", "the reference keeps only the first cell of each row"},
    {"tika/testRTFTableCellSeparation2.rtf", "the reference runs the words of neighbouring cells together"},
    {"rtfde/windows_950.rtf", "the reference drops a byte pair that is no Big5 character; the view shows it replaced"},
    {"rtfpipe/Issue50-2.rtf", "a header whose backslashes were turned into stars; the reference shows only the stars"},
    {"pandoc/table_nested_malformed_itap.rtf", "the reference is empty; the view shows the cells of the nested table"},
};

QList<QByteArray> firstColumn(const QString &tsv)
{
    QFile file(tsv);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> names;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {   // line 0 is the header
        const QByteArray name = lines[i].split('\t').value(0).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// The words of a text, compared without regard to case or compatibility forms; a word holds
// at least one letter, so list numbers and page numbers that one program shows and the
// other leaves out do not count.
QHash<QString, int> wordCounts(const QString &text)
{
    QHash<QString, int> counts;
    const QString folded = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString word;
    bool hasLetter = false;
    const auto endWord = [&] {
        if (hasLetter)
            ++counts[word];
        word.clear();
        hasLetter = false;
    };
    for (const QChar c : folded) {
        if (c.isLetterOrNumber() || c.isSurrogate() || c == u'_') {
            word += c;
            hasLetter = hasLetter || c.isLetter() || c.isSurrogate();
        } else {
            endWord();
        }
    }
    endWord();
    return counts;
}

int total(const QHash<QString, int> &counts)
{
    int sum = 0;
    for (int n : counts)
        sum += n;
    return sum;
}

int shared(const QHash<QString, int> &a, const QHash<QString, int> &b)
{
    int sum = 0;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        sum += std::min(it.value(), b.value(it.key()));
    return sum;
}

std::optional<QString> referenceText(const QString &name)
{
    QFile file(kReference + "/" + name + ".txt");
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Every real file of the corpus loads and lays out, and its text is the text that
// LibreOffice reads from it, in the tolerant sense above; the test's time limit in CTest
// bounds how long the whole corpus may take.
TEST(RtfCorpus, EveryFileShowsTheTextAnotherReaderFindsInIt)
{
    MIRVA_REQUIRE_SHARED("corpus/rtf");
    const QList<QByteArray> names = firstColumn(kCorpus + "/MANIFEST.tsv");
    ASSERT_FALSE(names.isEmpty()) << "corpus not found";
    QSet<QByteArray> unreadByReference;
    for (const QByteArray &name : firstColumn(kReference + "/NO_OUTPUT.tsv"))
        unreadByReference.insert(name);
    ASSERT_FALSE(unreadByReference.isEmpty()) << "reference texts not found";

    for (auto it = kNoComparison.cbegin(); it != kNoComparison.cend(); ++it)
        EXPECT_TRUE(names.contains(it.key().toUtf8())) << "no corpus file " << it.key().toStdString();

    int files = 0, withText = 0;
    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.constData());
        const QString file = QString::fromUtf8(name);
        QFile f(kCorpus + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const ReadDocument doc = RtfReader::read(f.readAll());
        const QString text = doc.document->toPlainText();
        doc.document->setTextWidth(800);
        const double height = doc.document->documentLayout()->documentSize().height();
        ++files;
        if (!text.trimmed().isEmpty()) {
            ++withText;
            EXPECT_GT(height, 0);
        }

        if (unreadByReference.contains(name) || kNoComparison.contains(file))
            continue;
        const std::optional<QString> reference = referenceText(file);
        ASSERT_TRUE(reference) << "no reference text";
        const QHash<QString, int> expected = wordCounts(*reference);
        const QHash<QString, int> shown = wordCounts(text);
        const int common = shared(expected, shown);
        if (total(expected) > 0) {
            EXPECT_GE(common, kMinShareOfReference * total(expected))
                << common << " of the reference's " << total(expected) << " words shown";
        }
        if (total(shown) > 0) {
            EXPECT_GE(common, kMinShareOfView * total(shown))
                << common << " of the view's " << total(shown) << " words in the reference";
        }
    }
    EXPECT_GE(files, 340);
    EXPECT_GE(withText, files * 9 / 10);
}
