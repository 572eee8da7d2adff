#pragma once

#include "RtfFormat.h"
#include "RtfWordTable.h"

#include <QByteArrayView>

#include <optional>

// The border words that paragraphs and table cells share. The first five name a side, in the
// order of RtfParaProps::borders (Box: all four); the others describe the side named last.
enum class RtfBorderWord : unsigned char {
    Top, Left, Bottom, Right, Box, Between, Bar,
    Shadow, NoBorder, Double, Dotted, Dashed, Line, Width, Color, Space,
};
const RtfWordTable<RtfBorderWord> &borderWords();
// A \brdr... word that the table does not name: one of the many line styles, drawn as a
// dashed line (\brdrdash...) or a plain one.
std::optional<RtfBorderWord> otherBorderStyle(QByteArrayView word);

// Paragraph border words: \brdrt, \brdrl, \brdrb, \brdrr and \box name the side, the
// \brdr... and \brsp words after them describe it.
void paragraphBorderWord(RtfParaProps &para, RtfBorderWord word, bool hasParam, int param);
