#pragma once

#include <QByteArrayView>
#include <QString>

// Metafile text bytes in the code page of the font's character set (0 ANSI, 238 Eastern Europe,
// 204 Cyrillic, ...); unknown sets read as Western (1252).
QString decodeAnsiText(QByteArrayView bytes, int charset);
