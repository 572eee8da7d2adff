#pragma once

#include "RtfFormat.h"

#include <QByteArrayView>

// The side a border word names: prefix then t, l, b or r (0 to 3, top, left, bottom,
// right); -1 for any other word. Cells ("clbrdr"), rows and paragraphs ("brdr") share it.
int borderSide(QByteArrayView word, QByteArrayView prefix);

// Paragraph border words: \brdrt, \brdrl, \brdrb, \brdrr and \box name the side, the
// \brdr... and \brsp words after them describe it. False when the word is none of them.
bool paragraphBorderWord(RtfParaProps &para, QByteArrayView word, bool hasParam, int param);
