#include "platform/hyperview/RtfReader.h"
#include "tests/support/SharedFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <gtest/gtest.h>

// Every real file of the corpus loads and lays out without a crash; the test's
// time limit in CTest bounds how long the whole corpus may take.
TEST(RtfCorpus, EveryFileLoadsAndLaysOut)
{
    MIRVA_REQUIRE_SHARED("corpus/rtf");
    const QString corpus = QStringLiteral(MIRVA_SHARED_DIR "/corpus/rtf");
    QFile manifest(corpus + "/MANIFEST.tsv");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly)) << "corpus not found";
    const QList<QByteArray> lines = manifest.readAll().split('\n');
    int files = 0, withText = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray name = lines[i].split('\t').value(0);
        if (name.isEmpty())
            continue;
        SCOPED_TRACE(name.constData());
        QFile f(corpus + "/" + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const RtfDocument doc = RtfReader::read(f.readAll());
        doc.document->setTextWidth(800);
        EXPECT_GE(doc.document->documentLayout()->documentSize().height(), 0);
        ++files;
        withText += doc.document->isEmpty() ? 0 : 1;
    }
    EXPECT_GE(files, 340);
    EXPECT_GE(withText, files * 9 / 10);
}
