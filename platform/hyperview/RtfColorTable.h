#pragma once

#include "RtfWordTable.h"

#include <QByteArrayView>
#include <QColor>

#include <vector>

// The \colortbl destination: entry 0 is usually empty, which means "automatic".
class RtfColorTable
{
public:
    static constexpr int kMaxColors = 4096;

    enum class Word : unsigned char { Red, Green, Blue };
    static const RtfWordTable<Word> &words();

    void controlWord(QByteArrayView word, bool hasParam, int param);
    void text(QByteArrayView bytes);

    // An invalid colour for "automatic" and for indices the table does not have.
    QColor color(int index) const;

private:
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_set = false;
};
