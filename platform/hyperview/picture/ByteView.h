#pragma once

#include <QByteArrayView>

#include <bit>
#include <cstdint>

// Little-endian reads from a byte range that never go past its end: a read out of range yields 0,
// so a truncated record decodes to harmless zeros instead of reading foreign memory.
class ByteView
{
public:
    ByteView() = default;
    explicit ByteView(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype size() const { return m_bytes.size(); }
    const char *data() const { return m_bytes.data(); }
    bool has(qsizetype offset, qsizetype length) const
    {
        return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
    }

    uint8_t u8(qsizetype at) const { return has(at, 1) ? uint8_t(m_bytes[at]) : 0; }
    uint16_t u16(qsizetype at) const { return has(at, 2) ? uint16_t(u8(at) | u8(at + 1) << 8) : 0; }
    int16_t i16(qsizetype at) const { return int16_t(u16(at)); }
    uint32_t u32(qsizetype at) const { return has(at, 4) ? uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16) : 0; }
    int32_t i32(qsizetype at) const { return int32_t(u32(at)); }
    float f32(qsizetype at) const
    {
        return std::bit_cast<float>(u32(at));
    }

    // The part from offset on, at most length bytes (empty when offset lies outside).
    ByteView mid(qsizetype offset, qsizetype length = -1) const
    {
        if (offset < 0 || offset > size())
            return {};
        const qsizetype rest = size() - offset;
        return ByteView(m_bytes.sliced(offset, length < 0 || length > rest ? rest : length));
    }
    QByteArrayView bytes() const { return m_bytes; }

private:
    QByteArrayView m_bytes;
};
