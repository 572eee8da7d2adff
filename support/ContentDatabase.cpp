/*
 * Opens, reads and closes one window's database connection; open() must come before openTable(),
 * which needs DbMonografia set.
 */
#include "support/ContentDatabase.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "support/AppSupport.h"

ContentConnection::ContentConnection() = default;

// Defined here, where Database and Recordset are complete types, as std::unique_ptr needs in order
// to delete them.
ContentConnection::~ContentConnection() { close(); }

void ContentConnection::open()
{
    DbMonografia = OpenDatabase(PathMdb + ContentSchema::kFileName, true, true);
}

std::unique_ptr<Recordset> ContentConnection::openTable(const QString &table, const QString &index) const
{
    std::unique_ptr<Recordset> rs = DbMonografia->OpenRecordset(table);
    rs->SetIndex(index);
    return rs;
}

// Each pointer is reset, so the destructor's call after an explicit close() finds nothing left to
// close.
void ContentConnection::close()
{
    for (std::unique_ptr<Recordset> *rs : {&rsTesti, &rsHotSpot, &rsTest, &rsGruppiBiblio}) {
        if (*rs)
            (*rs)->Close();
        rs->reset();
    }
    if (DbMonografia)
        DbMonografia->Close();
    DbMonografia.reset();
}
