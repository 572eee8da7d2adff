#pragma once

#include <QString>

#include <memory>

class Database;
class Recordset;

// The content database "GAD.Mdb" in the database folder, as every window opens it: its own
// connection, exclusive and read-only, with its own table recordsets.
namespace ContentSchema {
inline const QString kFileName = QStringLiteral("GAD.Mdb");
inline const QString Testi = QStringLiteral("Testi");
inline const QString HotSpot = QStringLiteral("HotSpot");
inline const QString GruppiBiblio = QStringLiteral("GruppiBiblio");
inline const QString Test = QStringLiteral("Test");
inline const QString Bibliografia = QStringLiteral("Bibliografia");
inline const QString PrimaryKey = QStringLiteral("PrimaryKey");
inline const QString Nome = QStringLiteral("Nome");
inline const QString Tag = QStringLiteral("Tag");
inline const QString Documento = QStringLiteral("Documento");
} // namespace ContentSchema

// One window's connection and table recordsets, under the names every window uses. A window
// fills the recordsets it needs; close() closes them, then the database.
struct ContentConnection
{
    std::unique_ptr<Database> DbMonografia;
    std::unique_ptr<Recordset> rsTesti;
    std::unique_ptr<Recordset> rsHotSpot;
    std::unique_ptr<Recordset> rsGruppiBiblio;
    std::unique_ptr<Recordset> rsTest;

    ContentConnection();
    ~ContentConnection();

    // PathMdb & "GAD.Mdb", exclusive and read-only. The folder value ends in a separator, so
    // none is added; the file is found in any letter case.
    void open();
    // A table recordset with its current index.
    std::unique_ptr<Recordset> openTable(const QString &table, const QString &index) const;
    // rsTesti, rsHotSpot, rsTest, rsGruppiBiblio, then the database.
    void close();
};
