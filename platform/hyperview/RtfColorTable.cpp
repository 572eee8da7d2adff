/*
 * Collects colour components from control words and turns them into an entry at each semicolon, so
 * words and text must arrive in file order. Lookups by index give an invalid colour where there is
 * no entry.
 */
#include "RtfColorTable.h"

#include <algorithm>

const RtfWordTable<RtfColorTable::Word> &RtfColorTable::words()
{
    static const RtfWordTable<Word> words = {{"red", Word::Red}, {"green", Word::Green}, {"blue", Word::Blue}};
    return words;
}

void RtfColorTable::controlWord(QByteArrayView word, bool hasParam, int param)
{
    const Word *w = words().find(word);
    if (!w || !hasParam)
        return;
    const int value = std::clamp(param, 0, 255);
    (*w == Word::Red ? m_red : *w == Word::Green ? m_green : m_blue) = value;
    m_set = true;
}

void RtfColorTable::text(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (c != ';' || m_colors.size() >= kMaxColors)
            continue;
        // With ";\red255;" entry 0 is invalid and entry 1 is red. The flag tells an empty entry
        // from an explicit black, as both have zero components.
        m_colors.push_back(m_set ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_set = false;
    }
}

QColor RtfColorTable::color(int index) const
{
    if (index < 0 || index >= int(m_colors.size()))
        return {};
    return m_colors[index];
}
