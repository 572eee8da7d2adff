/*
 * Reads a database through libmdb into plain C++ structures, and has helpers to run a program and
 * to write a test file. readWithLibmdb() opens the file, walks the catalog and calls readTable()
 * for each user table, which copies columns, then indexes, then rows. Failures to open or read are
 * thrown as runtime_error, while a failing program is recorded as a test failure.
 */
#include "LibmdbReadBack.h"

#include "tools/jetwriter/JetWriter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QStringList>

#include <gtest/gtest.h>
#include <mdbtools.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr std::size_t kBindSize = 200000;    // room for the longest memo a test writes

ReadTable readTable(MdbCatalogEntry *entry)
{
    MdbHandle *mdb = entry->mdb;
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> table(mdb_read_table(entry), mdb_free_tabledef);
    if (!table)
        throw std::runtime_error(std::string("mdb_read_table failed for ") + entry->object_name);
    mdb_read_columns(table.get());
    mdb_read_indices(table.get());

    ReadTable out;
    const unsigned columnCount = table->num_cols;
    for (unsigned i = 0; i < columnCount; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        out.columns.push_back({column->name, column->col_type, column->col_size});
    }
    for (unsigned i = 0; i < table->num_idxs; ++i) {
        auto *index = static_cast<MdbIndex *>(g_ptr_array_index(table->indices, i));
        ReadIndex read{index->name, {}, index->flags, index->index_type};
        for (unsigned k = 0; k < index->num_keys; ++k) {
            // key_col_num counts from 1, so key column 1 is out.columns[0]; the columns must
            // therefore be copied before the indexes.
            const std::string name = out.columns.at(index->key_col_num[k] - 1).name;
            read.keys.push_back(index->key_col_order[k] == MDB_DESC ? "-" + name : name);
        }
        out.indexes.push_back(read);
    }

    // libmdb writes each fetched value into these buffers, so they must stay in place until the
    // last fetch.
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(kBindSize));
    for (unsigned i = 0; i < columnCount; ++i)
        mdb_bind_column(table.get(), static_cast<int>(i + 1), buffers[i].data(), nullptr);
    mdb_rewind_table(table.get());
    // Room for the 255 columns a table can have.
    std::vector<MdbField> fields(256);
    while (mdb_fetch_row(table.get())) {
        int start = 0;
        size_t length = 0;
        // mdb_fetch_row has already moved cur_row on, hence the minus one. The row is taken apart
        // again for its is_null flags, as the bound text alone cannot tell Null from an empty
        // string.
        mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &length);
        // The upper bits of the row start are flags; the mask keeps the offset, so 0x4123 becomes
        // 0x0123.
        mdb_crack_row(table.get(), start & 0x1FFF, length, fields.data());
        jetwriter::Row row;
        for (unsigned i = 0; i < columnCount; ++i) {
            if (fields[i].is_null)
                row.push_back(std::nullopt);
            else
                row.push_back(std::string(buffers[i].data()));
        }
        out.rows.push_back(row);
    }
    return out;
}

} // namespace

ReadDatabase readWithLibmdb(const std::string &path)
{
    std::unique_ptr<MdbHandle, void (*)(MdbHandle *)> mdb(mdb_open(path.c_str(), MDB_NOFLAGS), mdb_close);
    if (!mdb)
        throw std::runtime_error("mdb_open failed for " + path);
    // Has to come before readTable() binds its buffers: it tells libmdb how much each one holds.
    mdb_set_bind_size(mdb.get(), kBindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        throw std::runtime_error("mdb_read_catalog failed for " + path);

    ReadDatabase out;
    out.version = mdb->f->jet_version == MDB_VER_JET3 ? "JET3" : mdb->f->jet_version == MDB_VER_JET4 ? "JET4" : "?";
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (!mdb_is_user_table(entry))
            continue;
        // Keeps the catalog order, which the tables map does not.
        out.userTables.push_back(entry->object_name);
        out.tables[entry->object_name] = readTable(entry);
    }
    return out;
}

std::string runProgram(const std::string &program, const std::vector<std::string> &arguments)
{
    QStringList args;
    for (const std::string &argument : arguments)
        args << QString::fromStdString(argument);
    QProcess process;
    process.start(QString::fromStdString(program), args);
    process.waitForFinished(120000);
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program;
    // Does not stop the caller: the output read so far is returned even after a failure.
    EXPECT_EQ(process.exitCode(), 0) << program << ": " << process.readAllStandardError().toStdString();
    return output.toStdString();
}

std::string writeTestDatabase(const jetwriter::Database &database, const std::string &fileName)
{
    // Static, so the folder outlives the call and is shared: writing the same file name again
    // reuses the same path.
    static QTemporaryDir folder;
    const std::string path = folder.filePath(QString::fromStdString(fileName)).toStdString();
    jetwriter::writeDatabaseFile(database, path);
    return path;
}
