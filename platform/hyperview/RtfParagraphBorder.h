#pragma once

#include "RtfFormat.h"

#include <QByteArrayView>

// Paragraph border words: \brdrt, \brdrl, \brdrb, \brdrr and \box name the side, the
// \brdr... and \brsp words after them describe it. False when the word is none of them.
bool paragraphBorderWord(RtfParaProps &para, QByteArrayView word, bool hasParam, int param);
