#pragma once

#include "tools/jetwriter/JetSchema.h"

#include <cstdint>
#include <vector>

namespace jetwriter {

void put16(std::vector<std::uint8_t> &out, unsigned value);
void put32(std::vector<std::uint8_t> &out, std::uint32_t value);
void set16(std::uint8_t *at, unsigned value);
void set32(std::uint8_t *at, std::uint32_t value);

int pageSize(JetFormat format);
// Where a data page's row count lies; its row offsets follow it.
int rowCountOffset(JetFormat format);

// The whole file in memory, as numbered pages of the format's size.
class FileImage
{
public:
    explicit FileImage(JetFormat format);

    JetFormat format() const { return m_format; }
    int pageSize() const { return jetwriter::pageSize(m_format); }
    int rowCountOffset() const { return jetwriter::rowCountOffset(m_format); }

    std::uint32_t allocate();                // a new zeroed page
    std::uint8_t *page(std::uint32_t number);  // valid until the next allocate()
    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }

private:
    JetFormat m_format;
    std::vector<std::uint8_t> m_bytes;
};

// Rows packed onto data pages that name one owner (a table's definition page, or the
// long-value marker): each row goes below the previous one, a full page starts a new one.
class RowPages
{
public:
    static constexpr std::uint32_t kLongValueOwner = 0x4C41564C;    // "LVAL"

    RowPages(FileImage &image, std::uint32_t owner);

    // The largest row that fits on an empty page.
    static int maxRowSize(JetFormat format);

    // Starts the first page now, to give it the next page number.
    void startPage();

    // Stores the row and returns its address: page number << 8 | row number.
    std::uint32_t add(const std::vector<std::uint8_t> &row);
    const std::vector<std::uint32_t> &pages() const { return m_pages; }

private:
    FileImage &m_image;
    std::uint32_t m_owner;
    std::vector<std::uint32_t> m_pages;
    int m_rows = 0;
    int m_lowest = 0;    // start of the lowest row on the current page
};

// The usage-map row listing the given pages: the inline form while the bitmap fits in a
// row, otherwise the form whose row points to bitmap pages (allocated here).
std::vector<std::uint8_t> usageMap(FileImage &image, const std::vector<std::uint32_t> &pages);

} // namespace jetwriter
