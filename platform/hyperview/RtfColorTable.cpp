/*
 * Gathers colour components until a semicolon closes the entry, then serves entries by index.
 */
#include "RtfColorTable.h"

#include <algorithm>

void RtfColorTable::controlWord(QByteArrayView word, bool hasParam, int param)
{
    if (!hasParam)
        return;
    // Out-of-range components are clamped, 300 to 255.
    const int value = std::clamp(param, 0, 255);
    if (word == "red")
        m_red = value, m_set = true;
    else if (word == "green")
        m_green = value, m_set = true;
    else if (word == "blue")
        m_blue = value, m_set = true;
}

void RtfColorTable::text(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (c != ';' || m_colors.size() >= kMaxColors)
            continue;
        // Black written out has m_set true and stays distinct from an empty entry, which becomes
        // an invalid colour.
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
