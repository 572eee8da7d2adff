#pragma once

#include <QByteArray>
#include <QString>

// The Windows single-byte code page of the settings file, converted with iconv.
// The five bytes that the code page leaves undefined travel as the characters of the same
// number, so any file reads and writes back unchanged; a character the code page lacks is
// written as "?", as the Windows conversion does.
namespace Cp1252 {
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
}
