/*
 * Reads and writes single INI keys by loading the whole file on each call and letting ProfileText
 * find or replace the line. Both functions first turn the name into a path and then the path into
 * bytes, and either step can yield nothing. No content is kept between calls, so a read sees what
 * the last write committed.
 */
#include "platform/settings/PrivateProfile.h"

#include "platform/files/ConfigDir.h"
#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/settings/Cp1252.h"
#include "platform/settings/ProfileText.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

namespace {

// The Linux path of the file; nothing when its drive cannot be reached.
std::optional<QString> profilePath(const QString &fileName)
{
    const bool bare = !fileName.contains('/') && !fileName.contains('\\') && !WindowsPath::hasDrive(fileName);
    try {
        return WindowsPath::resolve(bare ? ConfigDir::filePath(fileName) : fileName);
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
}

// The file's bytes, empty when it does not exist; nothing when it exists but cannot be read,
// so that a write never replaces a file it could not see.
std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    if (file.exists())
        return std::nullopt;
    return QByteArray();
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                                int bufferSize, const QString &fileName)
{
    if (bufferSize <= 0)
        return "";
    const std::optional<QString> path = profilePath(fileName);
    const std::optional<QByteArray> text = path ? readAll(*path) : std::nullopt;
    const std::optional<QByteArray> value = text ? ProfileText(*text).value(section, key) : std::nullopt;
    // An empty value still counts as found: "Key=" gives an empty string, not the default. The cut
    // is made on bytes, which equal characters in a single-byte code page: a bufferSize of 5 keeps
    // "abcd" of "abcdef".
    if (value)
        return Cp1252::decode(value->left(bufferSize - 1));

    QString fallback = defaultValue;
    while (fallback.endsWith(' '))
        fallback.chop(1);
    return fallback.left(bufferSize - 1);
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName)
{
    const std::optional<QString> path = profilePath(fileName);
    const std::optional<QByteArray> old = path ? readAll(*path) : std::nullopt;
    // Empty bytes mean the file does not exist yet, and the write goes on to create it. Only an
    // unreachable path or an unreadable file stops here.
    if (!old)
        return false;
    const QByteArray bytes = ProfileText(*old).withValue(section, key, Cp1252::encode(value));
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
