/*
 * Decodes bytes to UTF-16 with one cached Table per code page, built by table() on first use.
 * Symbol and pictorial pages are filled from the fixed mappings here, single-byte pages by asking
 * iconv about each upper byte, and multi-byte pages keep an open iconv converter instead. Whether
 * a Table has a converter decides which path decode takes and what isMultiByte answers. Converters
 * are reused between calls, so their state is reset before each run.
 */
#include "RtfCodePages.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// The Symbol font's characters 0x20..0xFF in Unicode (0 where the font has none).
constexpr char16_t kSymbolHigh[96] = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0000, 0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};
// Indexed by letter minus 'A'. The order follows the Latin keys and not the Greek alphabet: 'C' is
// index 2 and gives U+03A7, 'Q' is index 16 and gives U+0398.
constexpr char16_t kSymbolUpper[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
                                       0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
                                       0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
// The same order for the small letters, except that some keys hold variant forms: 'j' gives U+03D5
// and 'v' gives U+03D6.
constexpr char16_t kSymbolLower[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                       0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                       0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};

// Letters come from the two tables, the ASCII signs that Symbol draws differently from the switch,
// and bytes from 0xA0 up from kSymbolHigh. What is left, such as digits, keeps its own value.
char16_t symbolChar(unsigned char b)
{
    if (b >= 'A' && b <= 'Z')
        return kSymbolUpper[b - 'A'];
    if (b >= 'a' && b <= 'z')
        return kSymbolLower[b - 'a'];
    switch (b) {
    case 0x22: return 0x2200;
    case 0x24: return 0x2203;
    case 0x27: return 0x220B;
    case 0x2A: return 0x2217;
    case 0x2D: return 0x2212;
    case 0x40: return 0x2245;
    case 0x5C: return 0x2234;
    case 0x5E: return 0x22A5;
    case 0x60: return 0x203E;
    case 0x7E: return 0x223C;
    default: break;
    }
    // Index 0 of kSymbolHigh is byte 0xA0, so 0xB1 reads index 17 and gives U+00B1. A zero slot,
    // as for 0xF0, becomes the replacement character.
    if (b >= 0xA0)
        return kSymbolHigh[b - 0xA0] ? kSymbolHigh[b - 0xA0] : 0xFFFD;
    return b;
}

// Wingdings characters that lists use as bullets, as their Unicode look-alikes.
char16_t pictorialLookAlike(unsigned char b)
{
    switch (b) {
    case 0x6C: return 0x25CF;
    case 0x6D: return 0x274D;
    case 0x6E: return 0x25A0;
    case 0x6F: return 0x25A1;
    case 0x71: return 0x2751;
    case 0x72: return 0x2752;
    case 0x75: return 0x25C6;
    case 0x76: return 0x2756;
    case 0x77: return 0x2B25;
    case 0x9E: return 0x00B7;
    case 0x9F: return 0x2022;
    case 0xA1: return 0x25CB;
    case 0xA7: return 0x25AA;
    case 0xA8: return 0x25FB;
    case 0xD8: return 0x27A2;
    case 0xE8: return 0x2794;
    case 0xF0: return 0x21E8;
    case 0xFB: return 0x2717;
    case 0xFC: return 0x2713;
    case 0xFD: return 0x2612;
    case 0xFE: return 0x2611;
    // Bytes without a look-alike move to the private-use area, 0x41 becoming U+F041, so the
    // original byte can still be recovered from the character.
    default: return 0xF000 + b;
    }
}

// Lists the code pages whose iconv name is not simply "CP" and the number; 1252 falls through to
// "CP1252".
QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 10000: return "MACINTOSH";
    // The Mac's East Asian code pages, through the Windows ones that hold them.
    case 10001: return "CP932";
    case 10002: return "BIG5";
    case 10003: return "CP949";
    case 10008: return "GBK";
    case 936: return "GBK";
    case 950: return "BIG5";
    case 1361: return "JOHAB";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: return "CP" + QByteArray::number(codePage);
    }
}

// These pages must be decoded in runs. One left out of this list would have its table built byte
// by byte, and a lead byte on its own converts to nothing but U+FFFD.
bool multiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361
        || codePage == 65001 || codePage == 10001 || codePage == 10002 || codePage == 10003 || codePage == 10008;
}

} // namespace

// A converter of -1, the value iconv_open returns on failure, means that chars is in use. The
// Table owns its converter and closes it.
struct RtfCodePages::Table {
    std::array<char16_t, 256> chars{};
    iconv_t converter = reinterpret_cast<iconv_t>(-1);   // multi-byte code pages only
    ~Table()
    {
        if (converter != reinterpret_cast<iconv_t>(-1))
            iconv_close(converter);
    }
};

// Defined here because destroying the map of unique_ptr needs the complete Table type.
RtfCodePages::RtfCodePages() = default;
RtfCodePages::~RtfCodePages() = default;

// Charsets 77 to 81 lead to 10000-range pages, which iconvName translates further, and not in
// step: 80 gives 10008 but 81 gives 10002. Numbers without a case, 1 among them, give 0.
int RtfCodePages::codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return kSymbol;
    case 77: return 10000;
    case 78: return 10001;
    case 79: return 10003;
    case 80: return 10008;
    case 81: return 10002;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

const RtfCodePages::Table &RtfCodePages::table(int codePage)
{
    auto found = m_tables.find(codePage);
    if (found != m_tables.end())
        return *found->second;

    // Starting from the identity mapping covers the ASCII half and the control codes. It is also
    // what remains for every byte if iconv can open no converter at all.
    auto t = std::make_unique<Table>();
    for (int b = 0; b < 256; ++b)
        t->chars[b] = static_cast<char16_t>(b);
    if (codePage == kSymbol || codePage == kPictorial) {
        for (int b = 0x20; b < 256; ++b)
            t->chars[b] = codePage == kSymbol ? symbolChar(static_cast<unsigned char>(b))
                                              : pictorialLookAlike(static_cast<unsigned char>(b));
    } else {
        // Naming the byte order keeps iconv from writing a byte order mark, which would take the
        // room of the one character expected below.
        iconv_t cd = iconv_open("UTF-16LE", iconvName(codePage).constData());
        // A page iconv does not know is read as 1252.
        if (cd == reinterpret_cast<iconv_t>(-1) && codePage != 1252)
            cd = iconv_open("UTF-16LE", "CP1252");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            if (multiByte(codePage)) {
                t->converter = cd;
            } else {
                for (int b = 0x80; b < 256; ++b) {
                    char in = static_cast<char>(b);
                    char16_t outChar = 0xFFFD;
                    char *inPtr = &in;
                    char *outPtr = reinterpret_cast<char *>(&outChar);
                    size_t inLeft = 1, outLeft = 2;
                    // Clears what the previous byte may have left in the converter, so that each
                    // byte is converted alone.
                    iconv(cd, nullptr, nullptr, nullptr, nullptr);
                    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
                        outChar = 0xFFFD;
                    else if (outLeft == 2)   // CP1255 and CP1258 hold a base letter back for accents
                        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
                    // Still no output after the flush means the byte has no character of its own.
                    if (outLeft == 2)
                        outChar = 0xFFFD;
                    t->chars[b] = outChar;
                }
                iconv_close(cd);
            }
        }
    }
    // The Table sits on the heap behind the map entry, so the returned reference stays valid when
    // other pages are added.
    return *m_tables.emplace(codePage, std::move(t)).first->second;
}

// Characters outside U+F020 to U+F0FF and other code pages pass unchanged. The low byte is the
// font's own code: U+F0B7 on the Symbol page looks up 0xB7 and gives the bullet U+2022.
char16_t RtfCodePages::pictorialChar(int codePage, char16_t c)
{
    if ((codePage != kSymbol && codePage != kPictorial) || c < 0xF020 || c > 0xF0FF)
        return c;
    return table(codePage).chars[c - 0xF000];
}

// Builds the table if this is the first use of the page.
bool RtfCodePages::isMultiByte(int codePage)
{
    return table(codePage).converter != reinterpret_cast<iconv_t>(-1);
}

void RtfCodePages::decode(int codePage, QByteArrayView bytes, QString &out)
{
    const Table &t = table(codePage);
    if (t.converter == reinterpret_cast<iconv_t>(-1)) {
        // Output is appended to what the caller already has; one byte gives exactly one UTF-16
        // unit here.
        const qsizetype base = out.size();
        out.resize(base + bytes.size());
        QChar *dst = out.data() + base;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            dst[i] = QChar(t.chars[static_cast<unsigned char>(bytes[i])]);
        return;
    }

    std::vector<char16_t> buffer(bytes.size() + 4);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    // A character cut off at the end of one call is not continued in the next, so callers pass
    // whole characters.
    iconv(t.converter, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char *outPtr = reinterpret_cast<char *>(buffer.data());
        size_t outLeft = buffer.size() * sizeof(char16_t);
        // iconv advances the pointers and counts even when it stops early, so the text before a
        // bad byte is kept and appended first.
        const size_t r = iconv(t.converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(QStringView(buffer.data(), (outPtr - reinterpret_cast<char *>(buffer.data())) / 2));
        if (r == static_cast<size_t>(-1)) {
            // The buffer was full: its contents are already in out, and the next round refills it
            // from where the input stopped.
            if (errno == E2BIG)
                continue;
            // An invalid or cut-off sequence: one replacement character per bad byte.
            out.append(QChar(0xFFFD));
            // Skipping a single byte lets decoding pick up again at once: 41 FF 42 in UTF-8 gives
            // A, U+FFFD, B.
            ++in;
            --inLeft;
        }
    }
}
