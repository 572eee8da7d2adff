/*
 * Builds the file in memory as a growing array of fixed-size pages and packs rows and usage maps
 * into it. FileImage hands out page numbers in rising order; RowPages takes pages from it as rows
 * arrive and remembers their numbers, and usageMap turns such a list into a bitmap. Multi-byte
 * numbers are stored low byte first. Several RowPages can share one image, so the pages of one
 * owner need not be adjacent.
 */
#include "tools/jetwriter/JetPages.h"

#include "tools/jetwriter/JetError.h"

#include <algorithm>

namespace jetwriter {
namespace {

constexpr std::uint8_t kDataPage = 0x01;
constexpr std::uint8_t kMapPage = 0x05;
constexpr int kMaxRowsPerPage = 255;    // a row address keeps the row number in one byte

} // namespace

void put16(std::vector<std::uint8_t> &out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void set16(std::uint8_t *at, unsigned value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void set32(std::uint8_t *at, std::uint32_t value)
{
    set16(at, value & 0xFFFF);
    set16(at + 2, value >> 16);
}

FileImage::FileImage(JetFormat format) : m_format(format) {}

std::uint32_t FileImage::allocate()
{
    const auto number = static_cast<std::uint32_t>(m_bytes.size() / pageSize());
    // A row address has 24 bits for the page number above the 8 bits of the row number, so
    // 0xFFFFFF is the highest page it can name.
    if (number > 0xFFFFFF)
        throw JetError("database too large: more than 16,777,215 pages");
    m_bytes.resize(m_bytes.size() + pageSize(), 0);
    return number;
}

std::uint8_t *FileImage::page(std::uint32_t number)
{
    return m_bytes.data() + static_cast<std::size_t>(number) * pageSize();
}

RowPages::RowPages(FileImage &image, std::uint32_t owner) : m_image(image), m_owner(owner) {}

int pageSize(JetFormat format)
{
    return format == JetFormat::Jet3 ? 2048 : 4096;
}

int rowCountOffset(JetFormat format)
{
    return format == JetFormat::Jet3 ? 8 : 12;
}

int RowPages::maxRowSize(JetFormat format)
{
    // Takes off the row count and the row's own offset entry, 2 bytes each: 2048 - 8 - 4 = 2036
    // bytes for Jet 3 and 4096 - 12 - 4 = 4080 for Jet 4.
    return pageSize(format) - rowCountOffset(format) - 2 - 2;
}

void RowPages::startPage()
{
    const std::uint32_t number = m_image.allocate();
    std::uint8_t *page = m_image.page(number);
    page[0] = kDataPage;
    page[1] = 0x01;
    set32(page + 4, m_owner);
    m_pages.push_back(number);
    m_rows = 0;
    m_lowest = m_image.pageSize();
    // Free space on the empty page; add() keeps this field up to date with the same formula.
    set16(page + 2, m_lowest - m_image.rowCountOffset() - 2);
}

std::uint32_t RowPages::add(const std::vector<std::uint8_t> &row)
{
    if (static_cast<int>(row.size()) > maxRowSize(m_image.format()))
        throw JetError("row of " + std::to_string(row.size()) + " bytes is larger than a page holds (" +
                       std::to_string(maxRowSize(m_image.format())) + ")");
    // The gap between the offset entries, which grow upwards, and the rows, which grow downwards.
    // It reads the members at each call, so the last call in this method sees the row just added.
    auto freeBytes = [this] { return m_lowest - (m_image.rowCountOffset() + 2 + 2 * m_rows); };
    // The extra 2 bytes are the new row's offset entry. Only the newest page is tried; space left
    // on earlier pages is not used again.
    if (m_pages.empty() || m_rows == kMaxRowsPerPage || freeBytes() < static_cast<int>(row.size()) + 2)
        startPage();

    std::uint8_t *page = m_image.page(m_pages.back());
    m_lowest -= static_cast<int>(row.size());
    std::copy(row.begin(), row.end(), page + m_lowest);
    set16(page + m_image.rowCountOffset() + 2 + 2 * m_rows, m_lowest);
    ++m_rows;
    set16(page + m_image.rowCountOffset(), m_rows);
    set16(page + 2, freeBytes());
    // The first row on page 5 has the address 0x500, the second 0x501.
    return m_pages.back() << 8 | static_cast<std::uint32_t>(m_rows - 1);
}

std::vector<std::uint8_t> usageMap(FileImage &image, const std::vector<std::uint32_t> &pages)
{
    std::vector<std::uint8_t> map;
    const std::uint32_t first = pages.empty() ? 0 : *std::min_element(pages.begin(), pages.end());
    const std::uint32_t last = pages.empty() ? 0 : *std::max_element(pages.begin(), pages.end());
    const std::size_t inlineBytes = pages.empty() ? 0 : (last - first) / 8 + 1;

    if (5 + inlineBytes <= static_cast<std::size_t>(RowPages::maxRowSize(image.format()))) {
        map.push_back(0x00);
        put32(map, first);
        map.resize(5 + inlineBytes, 0);
        // Bits count from the lowest page: pages 10, 12 and 19 set bits 0, 2 and 9, so the two
        // bitmap bytes are 0x05 and 0x02.
        for (std::uint32_t page : pages)
            map[5 + (page - first) / 8] |= static_cast<std::uint8_t>(1u << ((page - first) % 8));
        return map;
    }

    // Each bitmap page covers a fixed run of page numbers, counted from page 0.
    const std::uint32_t bitsPerPage = static_cast<std::uint32_t>(image.pageSize() - 4) * 8;
    // One entry per run up to the last page; an entry stays 0 when none of the listed pages falls
    // in its run.
    std::vector<std::uint32_t> bitmapPages(last / bitsPerPage + 1, 0);
    if (1 + 4 * bitmapPages.size() > static_cast<std::size_t>(RowPages::maxRowSize(image.format())))
        throw JetError("table spans too many pages for its usage map");
    for (std::uint32_t page : pages) {
        std::uint32_t &bitmap = bitmapPages[page / bitsPerPage];
        if (bitmap == 0) {
            bitmap = image.allocate();
            image.page(bitmap)[0] = kMapPage;
            image.page(bitmap)[1] = 0x01;
        }
        const std::uint32_t bit = page % bitsPerPage;
        // The page is looked up anew for each bit, because allocate() may move the image's bytes.
        image.page(bitmap)[4 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    map.push_back(0x01);
    for (std::uint32_t bitmap : bitmapPages)
        put32(map, bitmap);
    return map;
}

} // namespace jetwriter
