/*
 * Reads the numbering style from the end of a footnote or endnote word and writes numbers in such
 * a style. The styles set by controlWord() apply to marks requested afterwards; format() keeps no
 * state and also serves list labels.
 */
#include "RtfNotes.h"

namespace {
bool styleOf(QByteArrayView suffix, RtfNotes::Style &style)
{
    if (suffix == "ar") style = RtfNotes::Arabic;
    else if (suffix == "alc") style = RtfNotes::LowerAlpha;
    else if (suffix == "auc") style = RtfNotes::UpperAlpha;
    else if (suffix == "rlc") style = RtfNotes::LowerRoman;
    else if (suffix == "ruc") style = RtfNotes::UpperRoman;
    else return false;
    return true;
}

QString roman(int n)
{
    // Values descend and include the subtractive pairs, so taking the largest that fits is enough:
    // 1994 gives m, cm, xc, iv.
    static const struct { int value; const char *digits; } table[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString out;
    for (const auto &t : table)
        for (; n >= t.value; n -= t.value)
            out += QLatin1StringView(t.digits);
    return out;
}

// a..z, then aa..zz, as word processors count letters.
QString letters(int n)
{
    // Needs n of at least 1. The letter repeats: 26 is z, 27 is aa, 28 is bb.
    const QChar letter(u'a' + (n - 1) % 26);
    return QString((n - 1) / 26 + 1, letter);
}
} // namespace

bool RtfNotes::controlWord(QByteArrayView word)
{
    // An unknown suffix returns false and leaves the style unchanged.
    if (word.startsWith("aftnn"))
        return styleOf(word.sliced(5), m_endnoteStyle);
    if (word.startsWith("ftnn"))
        return styleOf(word.sliced(4), m_footnoteStyle);
    return false;
}

QString RtfNotes::format(int number, Style style)
{
    // Numbers outside 1 to 3999 fall back to digits, which also limits letters() to 154
    // characters.
    if (number < 1 || number > 3999 || style == Arabic)
        return QString::number(number);
    switch (style) {
    case LowerAlpha: return letters(number);
    case UpperAlpha: return letters(number).toUpper();
    case LowerRoman: return roman(number);
    case UpperRoman: return roman(number).toUpper();
    case Arabic: break;
    }
    return QString::number(number);
}
