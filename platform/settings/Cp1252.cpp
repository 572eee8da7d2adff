/*
 * Converts between QString and Windows-1252 bytes by running UTF-8 through iconv. decode() and
 * encode() share convert(), which calls back into them for each sequence iconv refuses. Bytes the
 * code page leaves undefined become the characters of the same number, and encode() turns those
 * back.
 */
#include "platform/settings/Cp1252.h"

#include <cerrno>
#include <functional>

#include <iconv.h>

namespace {

// Length of the UTF-8 sequence that starts with this byte.
int utf8Length(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Runs iconv over the whole input; where it refuses a sequence, substitute() appends a
// replacement and says how many input bytes it consumed.
QByteArray convert(const char *to, const char *from, const QByteArray &input,
                   const std::function<qsizetype(const char *, qsizetype, QByteArray &)> &substitute)
{
    iconv_t cd = ::iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    QByteArray out;
    char buffer[1024];
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        // E2BIG only means the buffer is full; the next round goes on with it emptied. After other
        // errors iconv leaves the input at the refused sequence, which must be consumed or the
        // loop would not end.
        if (done == size_t(-1) && errno != E2BIG) {
            const qsizetype used = std::min<qsizetype>(substitute(in, qsizetype(inLeft), out), qsizetype(inLeft));
            in += used;
            inLeft -= size_t(used);
        }
    }
    ::iconv_close(cd);
    return out;
}

bool isUndefinedByte(unsigned code)
{
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

} // namespace

QString Cp1252::decode(const QByteArray &bytes)
{
    const QByteArray utf8 = convert("UTF-8", "WINDOWS-1252", bytes, [](const char *in, qsizetype, QByteArray &out) {
        out.append(QString(QChar(uchar(*in))).toUtf8());
        return qsizetype(1);
    });
    return QString::fromUtf8(utf8);
}

QByteArray Cp1252::encode(const QString &text)
{
    return convert("WINDOWS-1252", "UTF-8", text.toUtf8(), [](const char *in, qsizetype left, QByteArray &out) {
        const qsizetype length = std::min<qsizetype>(utf8Length(uchar(*in)), left);
        const QString character = QString::fromUtf8(in, length);
        const unsigned code = character.isEmpty() ? 0 : character[0].unicode();
        // U+0081 becomes byte 0x81 again, while another character the code page lacks becomes a
        // single '?', however many UTF-8 bytes it took.
        out.append(isUndefinedByte(code) ? char(code) : '?');
        return length;
    });
}
