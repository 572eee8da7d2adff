/*
 * Checks that the sample edition agrees with itself: its database, its documents and its files.
 * The fixture reads three tables into memory before each test, and the tests compare those rows
 * with the folders and with the tags found in the documents. Odd cases placed in the content on
 * purpose are listed at the top and excused, while a test at the end requires some odd rows to be
 * present.
 */
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/hyperview/RtfReader.h"

#include <QDir>
#include <QTextDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString kEdition = QStringLiteral(MIRVA_BINARY_DIR "/content/sample");

// The odd cases the content holds on purpose (listed in content/sample/gad.txt).
const std::set<int> kTagsWithoutRow = {701, 9990};
// Written in upper case because expectFile raises the file name before it looks here.
const std::set<QString> kMissingOnPurpose = {"IMG/I0012.BMP", "BBL/B0999.RTF"};

// One row of the HotSpot table, stored under its tag. The last two fields name the neighbouring
// figures of a series and are empty where there is none.
struct HotSpotRow
{
    QString tipo, fileName, precedente, successiva;
};

// Null and blank fields both become an empty string, so the tests need a single check for a
// missing value.
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

class SampleEdition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = OpenDatabase(kEdition + "/MDB/GAD.Mdb", false, true);
        auto hot = m_db->OpenRecordset("HotSpot");
        // Tags act as keys here: a second row with the same tag would replace the first.
        for (hot->MoveFirst(); !hot->Eof(); hot->MoveNext())
            m_hotSpots[hot->Fields("Tag").toInt()] = {text(hot->Fields("Tipo")), text(hot->Fields("FileName")),
                                                      text(hot->Fields("Precedente")), text(hot->Fields("Successiva"))};
        auto groups = m_db->OpenRecordset("GruppiBiblio");
        // A multimap, unlike the hot spots, because several entries can share one group tag.
        for (groups->MoveFirst(); !groups->Eof(); groups->MoveNext())
            m_groups.insert({text(groups->Fields("Tag")).toInt(), text(groups->Fields("FileName"))});
        auto testi = m_db->OpenRecordset("Testi");
        for (testi->MoveFirst(); !testi->Eof(); testi->MoveNext())
            m_chapters.push_back(text(testi->Fields("FileName")));
    }

    // The file of the edition, found as the reader finds it: any letter case.
    bool exists(const QString &folder, const QString &name) const
    {
        const QStringList entries = QDir(kEdition + "/" + folder).entryList(QDir::Files);
        return std::any_of(entries.begin(), entries.end(),
                           [&](const QString &e) { return e.compare(name, Qt::CaseInsensitive) == 0; });
    }
    // A listed name returns before the folder is searched, so its presence would not fail the test
    // either.
    void expectFile(const QString &folder, const QString &name, const char *why) const
    {
        if (kMissingOnPurpose.count(folder + "/" + name.toUpper()))
            return;
        EXPECT_TRUE(exists(folder, name)) << why << ": " << folder.toStdString() << "/" << name.toStdString();
    }

    std::unique_ptr<Database> m_db;
    std::map<int, HotSpotRow> m_hotSpots;
    std::multimap<int, QString> m_groups;
    std::vector<QString> m_chapters;
};

TEST_F(SampleEdition, EveryHotSpotOfEveryDocumentHasARow)
{
    QStringList documents;
    for (const char *folder : {"DOC", "IMG"})
        for (const QString &name : QDir(kEdition + "/" + QString::fromLatin1(folder)).entryList({"*.RTF", "*.rtf"}, QDir::Files))
            documents << QString::fromLatin1(folder) + "/" + name;
    // Guards the loop below, which would pass without checking anything if the folders were empty.
    ASSERT_GT(documents.size(), 30);
    int tags = 0;
    for (const QString &document : documents) {
        QFile file(kEdition + "/" + document);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (int tag : RtfReader::read(file.readAll()).hotSpotTags()) {
            ++tags;
            // A tag may lead to a hot spot or to a bibliography group; either one is enough.
            const bool known = m_hotSpots.count(tag) || m_groups.count(tag) || kTagsWithoutRow.count(tag);
            EXPECT_TRUE(known) << document.toStdString() << ": tag " << tag;
        }
    }
    // Shows that the reader did find tags, since documents that yield none would pass the loop
    // above.
    EXPECT_GT(tags, 100);
}

TEST_F(SampleEdition, EveryFileThatARowNamesExists)
{
    // Maps the kind of a hot spot to the folder of its file. The lookup respects letter case, so
    // "t" is not taken for "T".
    const std::map<QString, QString> folderOfKind = {{"J", "DOC"}, {"T", "DOC"}, {"B", "BBL"}, {"I", "IMG"},
                                                     {"A", "AVI"}, {"F", "AVI"}, {"V", "AVI"}};
    for (const auto &[tag, row] : m_hotSpots) {
        auto folder = folderOfKind.find(row.tipo);
        if (folder == folderOfKind.end())
            continue;   // "W", the odd lower-case and Null kinds
        const QString why = QStringLiteral("hot spot %1").arg(tag);
        expectFile(folder->second, row.fileName, why.toUtf8().constData());
    }
    for (const auto &[tag, entry] : m_groups)
        expectFile("BBL", entry, "group entry");
    for (const QString &chapter : m_chapters)
        expectFile("DOC", chapter, "chapter");
    // The figure named only by its language variant: the variant is there.
    EXPECT_TRUE(exists("IMG", "I0012E.BMP"));
}

// The key of a figure as the zoom window forms it from the picture's file name.
int figureKey(const QString &name)
{
    // The length of the name picks the offset: "I0012.BMP" has 9 characters and gives 30012, while
    // a 10-character "I12345.BMP" gives 312345.
    const int number = QRegularExpression("^I(\\d+)").match(name).captured(1).toInt();
    return number + (name.size() == 9 ? 30000 : 300000);
}

TEST_F(SampleEdition, EveryFigureOfASeriesReachesItsNeighbours)
{
    int linked = 0;
    for (const auto &[key, row] : m_hotSpots) {
        // Both offsets of figureKey give keys from 30000 up, so lower tags are ordinary hot spots
        // outside the series.
        if (key < 30000 || row.tipo != "I")
            continue;
        EXPECT_EQ(figureKey(row.fileName), key) << row.fileName.toStdString();
        // Pairs each neighbour with the field that must lead back. If this row names a next
        // figure, that figure's Precedente has to name this row.
        for (const auto &[neighbour, back] : {std::pair{row.successiva, &HotSpotRow::precedente},
                                              std::pair{row.precedente, &HotSpotRow::successiva}}) {
            if (neighbour.isEmpty())
                continue;
            ++linked;
            auto it = m_hotSpots.find(figureKey(neighbour));
            // Stops the test here, because the next line reads through the iterator.
            ASSERT_NE(it, m_hotSpots.end()) << neighbour.toStdString();
            EXPECT_EQ(it->second.*back, row.fileName) << neighbour.toStdString() << " does not point back";
        }
    }
    // A link is counted from both of its ends, so four stands for two linked pairs.
    EXPECT_GE(linked, 4);
}

TEST_F(SampleEdition, HoldsTheOddRowsTheWindowsMustTolerate)
{
    // A missing row makes at() throw, which fails the test as well.
    EXPECT_EQ(m_hotSpots.at(2010).tipo, "t");
    EXPECT_EQ(m_hotSpots.at(2011).tipo, "");
    // One tag present in both tables, as hot spot and as group.
    EXPECT_TRUE(m_hotSpots.count(6103) && m_groups.count(6103));
    EXPECT_GE(m_chapters.size(), 9u);
}

} // namespace
