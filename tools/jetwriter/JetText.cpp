/*
 * Turns UTF-8 into the bytes of one Jet format, by way of a list of code points. Decoding finishes
 * first, so bad UTF-8 is reported before any character is converted. Each code point then becomes
 * one code page 1252 byte, or one or two UTF-16 units, and lengths are counted from that same
 * output.
 */
#include "tools/jetwriter/JetText.h"

#include "tools/jetwriter/JetError.h"

#include <cstdio>

namespace jetwriter {
namespace {

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= text.size())
            throw JetError("invalid UTF-8 text");
        // Keeps the payload bits of the lead byte. For E2 82 AC, extra is 2, the mask is 0x0F, and
        // the loop below builds 0x2, 0x82 and then 0x20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                throw JetError("invalid UTF-8 text");
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point for each sequence length: C0 80 would decode to 0, below 0x80, and
        // is refused as overlong.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            throw JetError("invalid UTF-8 text");
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

// The characters that code page 1252 places at 0x80..0x9F (0 where it has none).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint8_t toCp1252(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<std::uint8_t>(code);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == code)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    throw JetError(std::string("character ") + name + " has no code page 1252 form");
}

} // namespace

std::vector<std::uint8_t> encodeText(std::string_view utf8, JetFormat format)
{
    std::vector<std::uint8_t> out;
    for (char32_t code : decodeUtf8(utf8)) {
        if (format == JetFormat::Jet3) {
            out.push_back(toCp1252(code));
            continue;
        }
        auto unit = [&out](char32_t u) {
            out.push_back(static_cast<std::uint8_t>(u & 0xFF));
            out.push_back(static_cast<std::uint8_t>(u >> 8));
        };
        // Beyond the basic plane a surrogate pair is needed: U+1F600 leaves 0xF600, which gives
        // D83D and DE00.
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    return out;
}

std::size_t textLength(std::string_view utf8, JetFormat format)
{
    // Encoding does the counting, so this throws the same errors; a surrogate pair counts as 2.
    const std::size_t bytes = encodeText(utf8, format).size();
    return format == JetFormat::Jet3 ? bytes : bytes / 2;
}

} // namespace jetwriter
