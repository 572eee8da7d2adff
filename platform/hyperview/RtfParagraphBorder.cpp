/*
 * Turns border control words into the four borders of a paragraph. A side word resets its borders
 * and stores the side in borderSide; the words after it are applied by describe() to that side, so
 * their order matters. Line styles that the word table does not list get a style from their prefix
 * in otherBorderStyle.
 */
#include "RtfParagraphBorder.h"

#include <algorithm>

namespace {
void describe(RtfBorder &b, RtfBorderWord word, bool hasParam, int param)
{
    switch (word) {
    case RtfBorderWord::Shadow: return;   // a shadow is not drawn
    case RtfBorderWord::NoBorder: b.style = RtfBorder::None; return;
    case RtfBorderWord::Double: b.style = RtfBorder::Double; return;
    case RtfBorderWord::Dotted: b.style = RtfBorder::Dotted; return;
    case RtfBorderWord::Dashed: b.style = RtfBorder::Dashed; return;
    case RtfBorderWord::Width:
        // A width, colour or space without a number leaves the border as it was.
        if (hasParam)
            b.width = std::clamp(param, 1, 300);
        return;
    case RtfBorderWord::Color:
        if (hasParam)
            b.color = std::max(param, 0);
        return;
    case RtfBorderWord::Space:
        if (hasParam)
            b.space = std::clamp(param, 0, 1440);
        return;
    default: b.style = RtfBorder::Single; return;   // \brdrs, \brdrth and the styles drawn as a plain line
    }
}
} // namespace

const RtfWordTable<RtfBorderWord> &borderWords()
{
    using W = RtfBorderWord;
    static const RtfWordTable<RtfBorderWord> words = {
        {"brdrt", W::Top}, {"brdrl", W::Left}, {"brdrb", W::Bottom}, {"brdrr", W::Right}, {"box", W::Box},
        {"brdrbtw", W::Between}, {"brdrbar", W::Bar}, {"brdrsh", W::Shadow},
        {"brdrnone", W::NoBorder}, {"brdrnil", W::NoBorder}, {"brdrtbl", W::NoBorder},
        {"brdrdb", W::Double}, {"brdrdot", W::Dotted}, {"brdrdash", W::Dashed}, {"brdrdashsm", W::Dashed},
        {"brdrdashd", W::Dashed}, {"brdrdashdd", W::Dashed}, {"brdrdashdotstr", W::Dashed},
        {"brdrs", W::Line}, {"brdrth", W::Line}, {"brdrhair", W::Line}, {"brdrtriple", W::Line},
        {"brdrw", W::Width}, {"brdrcf", W::Color}, {"brsp", W::Space},
    };
    return words;
}

std::optional<RtfBorderWord> otherBorderStyle(QByteArrayView word)
{
    // The longer prefix is tried first, since the shorter one matches these words too.
    if (word.startsWith("brdrdash"))
        return RtfBorderWord::Dashed;
    if (word.startsWith("brdr"))
        return RtfBorderWord::Line;
    return std::nullopt;
}

void paragraphBorderWord(RtfParaProps &para, RtfBorderWord word, bool hasParam, int param)
{
    // Holds while the five side words stay first in the enum. Their values are the indexes into
    // borders: Bottom is 2, and Box, 4, stands for all of them.
    if (word <= RtfBorderWord::Box) {
        // A side shows only once a line style is given for it.
        const int side = int(word);
        para.borderSide = char(side);
        for (int s = 0; s < 4; ++s)
            if (side == 4 || s == side)
                para.borders[s] = RtfBorder();
        return;
    }
    if (word == RtfBorderWord::Between || word == RtfBorderWord::Bar) {
        // With -1 no side matches in the loop below, so the words that describe such a border are
        // dropped and do not spoil the side named before it.
        para.borderSide = -1;   // borders between paragraphs and bars beside them are not drawn
        return;
    }
    for (int s = 0; s < 4; ++s)
        if (para.borderSide == 4 || s == para.borderSide)
            describe(para.borders[s], word, hasParam, param);
}
