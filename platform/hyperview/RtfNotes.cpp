/*
 * Numbers footnotes and endnotes and gathers the text of the one note that can be open. startNote
 * opens it, text() adds to it up to the length limit, and finishNote hands it over with its mark
 * and counts it. The counters move only there, so nextFootnoteMark gives the same mark before a
 * footnote and at its end.
 */
#include "RtfNotes.h"

#include <algorithm>

namespace {
QString roman(int n)
{
    // Largest value first, with the subtractive pairs as entries of their own: 1994 takes m, cm,
    // xc and iv.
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
    // 28 gives 27 % 26 = 1 and 27 / 26 + 1 = 2, so bb.
    const QChar letter(u'a' + (n - 1) % 26);
    return QString((n - 1) / 26 + 1, letter);
}
} // namespace

const RtfWordTable<RtfNotes::Word> &RtfNotes::words()
{
    using W = Word;
    static const RtfWordTable<Word> words = {
        {"ftnnar", W::FootnoteArabic}, {"ftnnalc", W::FootnoteLowerAlpha}, {"ftnnauc", W::FootnoteUpperAlpha},
        {"ftnnrlc", W::FootnoteLowerRoman}, {"ftnnruc", W::FootnoteUpperRoman},
        {"aftnnar", W::EndnoteArabic}, {"aftnnalc", W::EndnoteLowerAlpha}, {"aftnnauc", W::EndnoteUpperAlpha},
        {"aftnnrlc", W::EndnoteLowerRoman}, {"aftnnruc", W::EndnoteUpperRoman},
    };
    return words;
}

void RtfNotes::controlWord(Word word)
{
    // EndnoteLowerRoman is 8, and 8 % 5 gives 3, LowerRoman: both halves of Word must keep the
    // order of Style.
    constexpr int kStyles = int(Word::EndnoteArabic);
    const int code = int(word);
    (code < kStyles ? m_footnoteStyle : m_endnoteStyle) = Style(code % kStyles);
}

bool RtfNotes::startNote(int depth)
{
    if (m_note)
        return false;
    m_note = OpenNote{depth, {}, false};
    return true;
}

void RtfNotes::text(QStringView text)
{
    if (m_note && m_note->text.size() < kMaxNoteLength)
        m_note->text.append(text.first(std::min<qsizetype>(text.size(), kMaxNoteLength - m_note->text.size())));
}

RtfNotes::Note RtfNotes::finishNote()
{
    // A note must be open here; noteEndsAt tells the caller so.
    OpenNote note = std::move(*m_note);
    m_note.reset();
    const bool endnote = note.endnote;
    QString mark = endnote ? format(m_endnotes + 1, m_endnoteStyle) : nextFootnoteMark();
    ++(endnote ? m_endnotes : m_footnotes);
    return {std::move(mark), std::move(note.text), endnote};
}

QString RtfNotes::format(int number, Style style)
{
    // letters() needs at least 1, and roman() would pile up m after m past 3999.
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
