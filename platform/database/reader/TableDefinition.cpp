/*
 * Reads table definitions straight from the pages of a database file. readTableDefinition joins a
 * chain of pages into one buffer and walks it with a Cursor, using a Layout that holds the offsets
 * of the file's format. Its sections have no pointers to each other, so they must be read in
 * stored order, each beginning where the last one ended. indexesFor later joins the index names to
 * their key columns. Damage is thrown as std::runtime_error, and a file that cannot be opened as
 * std::invalid_argument, which the helper's main turns into different exit statuses.
 */
#include "platform/database/reader/TableDefinition.h"

#include "platform/database/reader/ValueDecoding.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr quint8 kTableDefinitionPage = 0x02;
constexpr int kMaxDefinitionPages = 256;
constexpr int kIndexColumnSlots = 10;
constexpr quint16 kNoColumn = 0xffff;
constexpr quint8 kAutoNumberFlags = 0x04 | 0x40; // long and GUID numbering

// Offsets of the table-definition page, by format.
struct Layout {
    int rowCount, columnCount, indexCount, indexDataCount, columnsStart;
    int indexDataEntry, columnEntry, columnNumber, columnFlags, indexDataDefinition, flagsInDefinition,
        indexEntry, indexEntryLead;
    bool wideNames;
};
constexpr Layout kJet3{12, 25, 27, 31, 43, 8, 18, 1, 13, 39, 38, 20, 0, false};
constexpr Layout kJet4{16, 45, 47, 51, 63, 12, 25, 5, 15, 52, 46, 28, 4, true};

// Keeps a reference to the bytes, so they must outlive it. The u8, u16 and u32 readers take
// absolute offsets and check nothing: call need() first for the range they touch. The skip and
// take methods check for themselves.
class Cursor
{
public:
    explicit Cursor(const QByteArray &bytes) : m_bytes(bytes) {}
    void need(qsizetype n) const
    {
        if (n < 0 || m_pos + n > m_bytes.size())
            throw std::runtime_error("table definition cut short");
    }
    quint8 u8(qsizetype at) const { return quint8(m_bytes[at]); }
    // Low byte first: 0x34 0x12 reads as 0x1234.
    quint16 u16(qsizetype at) const { return quint16(u8(at) | u8(at + 1) << 8); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }
    qsizetype pos() const { return m_pos; }
    // Standing exactly at the end is allowed; only a position beyond it throws.
    void seek(qsizetype pos) { m_pos = pos; need(0); }
    void skip(qsizetype n) { need(n); m_pos += n; }
    QByteArray take(qsizetype n)
    {
        need(n);
        QByteArray out = m_bytes.mid(m_pos, n);
        m_pos += n;
        return out;
    }
    quint8 takeU8() { need(1); return u8(m_pos++); }
    quint16 takeU16() { need(2); const quint16 v = u16(m_pos); m_pos += 2; return v; }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

QString readName(Cursor &c, const Layout &layout, bool jet3)
{
    // The length counts bytes, not characters. In the wide form "Id" is stored as 04 00 49 00 64
    // 00, so four bytes are taken after the length.
    const int length = layout.wideNames ? c.takeU16() : c.takeU8();
    const QByteArray bytes = c.take(length);
    return jet3 ? jet::decodeCodePage1252(bytes) : jet::decodeUtf16(bytes);
}

} // namespace

PageFile::PageFile(const char *path)
{
    m_fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        throw std::invalid_argument("file unreadable");
    m_size = st.st_size;
}

PageFile::~PageFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray PageFile::page(quint32 number) const
{
    // Widened before multiplying, since a damaged 32-bit page number times the page size would
    // overflow 32 bits. The page size must be set before this call when it is not the default
    // 4096.
    const qint64 offset = qint64(number) * qint64(m_pageSize);
    if (offset + qint64(m_pageSize) > m_size)
        throw std::runtime_error("page beyond the end of the file");
    QByteArray bytes(qsizetype(m_pageSize), '\0');
    // pread takes its own offset, so reads share no file position. A partial read counts as a
    // failure.
    if (::pread(m_fd, bytes.data(), m_pageSize, offset) != ssize_t(m_pageSize))
        throw std::runtime_error("page unreadable");
    return bytes;
}

// Compares names exactly, letter case included. The pointer goes into `columns` and is valid until
// that vector changes.
const DefinedColumn *TableDefinition::column(const QString &name) const
{
    for (const DefinedColumn &c : columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

std::vector<jet::Index> TableDefinition::indexesFor(const std::vector<int> &numbers) const
{
    std::vector<jet::Index> result;
    for (const LogicalIndex &logical : indexes) {
        // A stored number above the int range has become negative, so both ends are checked before
        // it is used as a subscript.
        if (logical.dataNumber < 0 || size_t(logical.dataNumber) >= indexData.size())
            throw std::runtime_error("index names missing index data");
        const IndexData &data = indexData[size_t(logical.dataNumber)];
        jet::Index idx;
        idx.name = logical.name;
        idx.primary = logical.type == 1;
        idx.foreign = logical.type == 2;
        idx.unique = data.flags & 0x01;
        idx.ignoreNulls = data.flags & 0x02;
        idx.required = data.flags & 0x08;
        idx.indexNumber = logical.number;
        idx.indexDataNumber = logical.dataNumber;
        // Turns column numbers into list positions, as numbers may have gaps: with `numbers` {0,
        // 2, 3}, column number 2 becomes position 1.
        for (const auto &[number, descending] : data.columns) {
            int position = -1;
            for (size_t i = 0; i < numbers.size(); ++i)
                if (numbers[i] == number)
                    position = int(i);
            if (position < 0)
                throw std::runtime_error("index names a missing column");
            idx.columns.push_back({position, descending});
        }
        result.push_back(std::move(idx));
    }
    return result;
}

TableDefinition readTableDefinition(const PageFile &pages, quint32 firstPage, bool jet3)
{
    const Layout &layout = jet3 ? kJet3 : kJet4;
    // The definition continues on further pages, each after an 8-byte header.
    QByteArray bytes = pages.page(firstPage);
    if (quint8(bytes[0]) != kTableDefinitionPage)
        throw std::runtime_error("not a table definition page");
    Cursor head(bytes);
    // Bytes 4 to 7 of each page in the chain hold the number of the next one; 0 ends it.
    quint32 next = head.u32(4);
    for (int n = 0; next != 0; ++n) {
        // Stops a chain that leads back to itself.
        if (n >= kMaxDefinitionPages)
            throw std::runtime_error("table definition chain too long");
        const QByteArray more = pages.page(next);
        if (quint8(more[0]) != kTableDefinitionPage)
            throw std::runtime_error("table definition chain broken");
        // The first page keeps its header, so the Layout offsets hold in the joined buffer. Two
        // pages of 4096 bytes give 4096 + 4088 = 8184.
        bytes += more.mid(8);
        next = Cursor(more).u32(4);
    }

    Cursor c(bytes);
    // Covers all the header reads below, which lie before columnsStart.
    c.need(layout.columnsStart);
    TableDefinition def;
    def.rowCount = c.u32(layout.rowCount);
    const int columnCount = c.u16(layout.columnCount);
    const quint32 indexCount = c.u32(layout.indexCount);
    const quint32 indexDataCount = c.u32(layout.indexDataCount);
    // Bounds the skip and the loops below. The column count needs no such limit: it has 16 bits,
    // and need() throws once the entries run past the buffer.
    if (indexCount > 1000 || indexDataCount > 1000)
        throw std::runtime_error("implausible index count");

    c.seek(layout.columnsStart);
    // Nothing is read from these entries, but the columns begin only after them.
    c.skip(qsizetype(indexDataCount) * layout.indexDataEntry);
    for (int i = 0; i < columnCount; ++i) {
        c.need(layout.columnEntry);
        DefinedColumn col;
        col.type = c.u8(c.pos());
        col.number = c.u16(c.pos() + layout.columnNumber);
        col.autoNumber = c.u8(c.pos() + layout.columnFlags) & kAutoNumberFlags;
        def.columns.push_back(col);
        c.skip(layout.columnEntry);
    }
    // Names have varying lengths and follow after the last column entry, in the same order as the
    // entries.
    for (DefinedColumn &col : def.columns)
        col.name = readName(c, layout, jet3);

    for (quint32 i = 0; i < indexDataCount; ++i) {
        c.need(layout.indexDataDefinition);
        TableDefinition::IndexData data;
        qsizetype at = c.pos() + (jet3 ? 0 : 4);
        for (int slot = 0; slot < kIndexColumnSlots; ++slot, at += 3) {
            const quint16 number = c.u16(at);
            // A slot is a 16-bit column number and an order byte whose low bit means ascending.
            // The bytes 02 00 00 are column 2, descending. Empty slots are passed over.
            if (number != kNoColumn)
                data.columns.emplace_back(number, (c.u8(at + 2) & 0x01) == 0);
        }
        data.flags = c.u8(c.pos() + layout.flagsInDefinition);
        def.indexData.push_back(data);
        c.skip(layout.indexDataDefinition);
    }
    for (quint32 i = 0; i < indexCount; ++i) {
        c.need(layout.indexEntry);
        const qsizetype at = c.pos() + layout.indexEntryLead;
        TableDefinition::LogicalIndex idx;
        idx.number = int(c.u32(at));
        idx.dataNumber = int(c.u32(at + 4));
        // The type is 19 bytes after the index number: the last byte of a 20-byte Jet 3 entry, and
        // byte 23 of a 28-byte Jet 4 entry.
        idx.type = c.u8(at + 4 + 4 + 1 + 4 + 4 + 1 + 1);
        def.indexes.push_back(idx);
        c.skip(layout.indexEntry);
    }
    for (TableDefinition::LogicalIndex &idx : def.indexes)
        idx.name = readName(c, layout, jet3);
    return def;
}
