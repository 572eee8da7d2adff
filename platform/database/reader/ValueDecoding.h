#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <string>

namespace jet {

// Windows code page 1252; the five bytes it leaves undefined become U+FFFD.
QString decodeCodePage1252(const QByteArray &bytes);
// The same into `to`, which holds `size` units.
void decodeCodePage1252(const char *bytes, size_t size, char16_t *to);
// UTF-16 little-endian, as Jet 4 stores names.
QString decodeUtf16(const QByteArray &bytes);

// Turns the stored bytes of one value into the snapshot's value.
class ValueDecoder
{
public:
    explicit ValueDecoder(bool jet3) : m_jet3(jet3) {}

    // Text and memo: Jet 3 stores code-page bytes; Jet 4 stores UTF-16, or
    // after the marker FF FE one byte per character, with 00 switching
    // between one and two bytes.
    QString text(const QByteArray &bytes) const;
    // The same into `out`, which a caller reuses from value to value.
    void text(const char *bytes, size_t size, std::u16string &out) const;
    // Fixed-size values and text; `scale` is the column's decimal scale.
    QVariant value(int type, const QByteArray &bytes, int scale) const;

private:
    bool m_jet3;
};

} // namespace jet
