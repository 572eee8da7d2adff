/*
 * Turns border control words into the four border records of a paragraph. A side word resets the
 * sides it names and stores the choice in para.borderSide; the description words after it change
 * the sides chosen there. The order of the words therefore matters, and the choice lasts from call
 * to call because it is kept in the paragraph properties.
 */
#include "RtfParagraphBorder.h"

#include <algorithm>

namespace {
// Side 4 stands for all four sides at once; borderSide itself gives just 0 to 3, or -1.
int sideOf(QByteArrayView word) { return word == "box" ? 4 : borderSide(word, "brdr"); }

void describe(RtfBorder &b, QByteArrayView word, bool hasParam, int param)
{
    if (word == "brdrsh")
        return;   // a shadow is not drawn
    if (word == "brdrnone" || word == "brdrnil" || word == "brdrtbl")
        b.style = RtfBorder::None;
    else if (word == "brdrdb")
        b.style = RtfBorder::Double;
    else if (word == "brdrdot")
        b.style = RtfBorder::Dotted;
    else if (word.startsWith("brdrdash"))
        b.style = RtfBorder::Dashed;
    else if (word == "brdrw") {
        if (hasParam)
            b.width = std::clamp(param, 1, 300);
    } else if (word == "brdrcf") {
        if (hasParam)
            b.color = std::max(param, 0);
    } else if (word == "brsp") {
        if (hasParam)
            b.space = std::clamp(param, 0, 1440);
    } else
        b.style = RtfBorder::Single;   // \brdrs, \brdrth and the styles drawn as a plain line
}
} // namespace

int borderSide(QByteArrayView word, QByteArrayView prefix)
{
    // The exact length keeps style words apart from sides: "brdrt" has one letter after the
    // prefix, while "brdrth" has two and is no side.
    if (word.size() != prefix.size() + 1 || !word.startsWith(prefix))
        return -1;
    switch (word.back()) {
    case 't': return 0;
    case 'l': return 1;
    case 'b': return 2;
    case 'r': return 3;
    default: return -1;
    }
}

bool paragraphBorderWord(RtfParaProps &para, QByteArrayView word, bool hasParam, int param)
{
    if (const int side = sideOf(word); side >= 0) {
        // A side shows only once a line style is given for it.
        para.borderSide = char(side);
        for (int s = 0; s < 4; ++s)
            if (side == 4 || s == side)
                para.borders[s] = RtfBorder();
        return true;
    }
    if (word == "brdrbtw" || word == "brdrbar") {
        para.borderSide = -1;   // borders between paragraphs and bars beside them are not drawn
        return true;
    }
    // With -1 as the chosen side, a description word is still accepted here but the loop below
    // changes nothing.
    if (!word.startsWith("brdr") && word != "brsp")
        return false;
    for (int s = 0; s < 4; ++s)
        if (para.borderSide == 4 || s == para.borderSide)
            describe(para.borders[s], word, hasParam, param);
    return true;
}
