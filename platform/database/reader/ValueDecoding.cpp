/*
 * Turns the stored bytes of a column value into text or a QVariant. ValueDecoder::value picks the
 * conversion by column type, and text handles both the one-byte characters of Jet 3 and the two
 * forms of Jet 4 text. Money and decimal values become decimal text by integer arithmetic, so no
 * digit is lost to floating point. Most fixed-size values that are too short decode as zero, while
 * a short decimal or GUID gives a null result.
 */
#include "platform/database/reader/ValueDecoding.h"

#include "platform/database/JetSnapshot.h"

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace jet {

namespace {

// Indexed by the byte minus 0x80. Bytes outside 0x80 to 0x9f equal their Unicode value and need no
// entry; 0xFFFD marks bytes without a character.
constexpr char16_t kCodePage1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

template <typename T>
T little(const QByteArray &bytes)
{
    T v{};
    if (size_t(bytes.size()) >= sizeof(T))
        v = qFromLittleEndian<T>(bytes.constData());
    return v;
}

// Days since 1899-12-30; the fraction is the time of day also before that date.
QString dateText(double days)
{
    // Whole days and time are split because the time counts forward even for negative days: -1.25
    // is day -1 plus 0.25, so 1899-12-29 06:00:00.
    const double whole = std::trunc(days);
    // Rounding can reach a full 86400 seconds; addSecs then carries 2.999999 over to 1900-01-02
    // 00:00:00.
    const qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return base.addDays(qint64(whole)).addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString scaledText(unsigned __int128 magnitude, bool negative, int scale)
{
    QString digits;
    // Runs at least once, so that zero gives "0".
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale > 0) {
        // Keeps a digit before the point: magnitude 5 with scale 4 is padded to "00005" and
        // becomes "0.0005".
        while (digits.size() <= scale)
            digits.prepend(u'0');
        digits.insert(digits.size() - scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

QString guidText(const QByteArray &b)
{
    if (b.size() < 16)
        return {};
    auto hex = [&](int from, int to) {
        QString s;
        for (int i = from; i < to; ++i)
            s += QStringLiteral("%1").arg(quint8(b[i]), 2, 16, QChar(u'0'));
        return s;
    };
    auto reversed = [&](int from, int count) {
        QString s;
        for (int i = from + count - 1; i >= from; --i)
            s += QStringLiteral("%1").arg(quint8(b[i]), 2, 16, QChar(u'0'));
        return s;
    };
    // The first three groups are stored low byte first, the last two in reading order. Bytes 00 to
    // 0f give {03020100-0504-0706-0809-0A0B0C0D0E0F}.
    return (u'{' + reversed(0, 4) + u'-' + reversed(4, 2) + u'-' + reversed(6, 2) + u'-' + hex(8, 10) + u'-' +
            hex(10, 16) + u'}').toUpper();
}

} // namespace

QString decodeCodePage1252(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decodeCodePage1252(bytes.constData(), size_t(bytes.size()), reinterpret_cast<char16_t *>(out.data()));
    return out;
}

// Writes exactly `size` units and no terminator, so `to` must have room for that many.
void decodeCodePage1252(const char *bytes, size_t size, char16_t *to)
{
    for (size_t i = 0; i < size; ++i) {
        const quint8 b = quint8(bytes[i]);
        to[i] = (b >= 0x80 && b < 0xa0) ? kCodePage1252High[b - 0x80] : char16_t(b);
    }
}

QString decodeUtf16(const QByteArray &bytes)
{
    // An odd last byte is dropped: 5 bytes give 2 units.
    QString out(bytes.size() / 2, Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < out.size(); ++i)
        to[i] = QChar(quint16(quint8(bytes[2 * i]) | quint8(bytes[2 * i + 1]) << 8));
    return out;
}

void ValueDecoder::text(const char *bytes, size_t size, std::u16string &out) const
{
    const auto byte = [bytes](size_t i) { return quint8(bytes[i]); };
    if (m_jet3) {
        // The result replaces what `out` held. A caller that passes the same string again reuses
        // its memory.
        out.resize(size);
        decodeCodePage1252(bytes, size, out.data());
        return;
    }
    out.clear();
    // Without the ff fe mark the text is plain UTF-16, low byte first.
    if (size < 2 || byte(0) != 0xff || byte(1) != 0xfe) {
        out.resize(size / 2);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = char16_t(byte(2 * i) | byte(2 * i + 1) << 8);
        return;
    }
    // After the mark, a zero byte switches between one and two bytes per character. ff fe 41 42 00
    // ac 20 00 43 gives A, B, U+20AC, C.
    bool compressed = true;
    for (size_t i = 2; i < size;) {
        if (bytes[i] == '\0') {
            compressed = !compressed;
            ++i;
        } else if (compressed) {
            out += char16_t(byte(i++));
        } else if (i + 1 < size) {
            out += char16_t(byte(i) | byte(i + 1) << 8);
            i += 2;
        } else {
            // A single byte left over in two-byte form is dropped.
            break;
        }
    }
}

QString ValueDecoder::text(const QByteArray &bytes) const
{
    std::u16string units;
    text(bytes.constData(), size_t(bytes.size()), units);
    return QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
}

QVariant ValueDecoder::value(int type, const QByteArray &bytes, int scale) const
{
    switch (type) {
    case Byte: return int(quint8(bytes.isEmpty() ? 0 : bytes[0]));
    case Int: return int(little<qint16>(bytes));
    case Long:
    case Complex: return int(little<qint32>(bytes));
    case Float: return double(little<float>(bytes));
    case Double: return little<double>(bytes);
    case DateTime: return dateText(little<double>(bytes));
    case Money: {
        const qint64 v = little<qint64>(bytes);
        // Negating as unsigned also works for the smallest 64-bit value, which has no positive
        // counterpart. The stored number counts ten-thousandths: -12500 gives "-1.2500".
        return scaledText(v < 0 ? 0 - (unsigned __int128)v : (unsigned __int128)v, v < 0, 4);
    }
    case Numeric: {
        // A sign byte, then four 32-bit words, the most significant first.
        if (bytes.size() < 17)
            return {};
        // Words 0, 0, 0, 12345 with scale 2 give "123.45".
        unsigned __int128 magnitude = 0;
        for (int word = 0; word < 4; ++word)
            magnitude = magnitude << 32 | qFromLittleEndian<quint32>(bytes.constData() + 1 + 4 * word);
        return scaledText(magnitude, quint8(bytes[0]) & 0x80, scale);
    }
    case Guid: return guidText(bytes);
    case Text: return text(bytes);
    // Copies of a QByteArray share its data. If the caller wrapped a buffer with fromRawData, the
    // result is valid only while that buffer is unchanged.
    default: return bytes;  // binary
    }
}

} // namespace jet
