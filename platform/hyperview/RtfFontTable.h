#pragma once

#include "RtfWordTable.h"

#include <QByteArrayView>
#include <QFont>
#include <QString>

#include <unordered_map>

class RtfCodePages;

// The \fonttbl destination: font names, families and code pages by index.
class RtfFontTable
{
public:
    struct Font {
        QString name;
        QFont::StyleHint hint = QFont::AnyStyle;
        int codePage = 0;   // 0: the document's code page
    };

    enum class Word : unsigned char { Font, Roman, Swiss, Modern, Script, Decorative, Charset, CodePage };
    static const RtfWordTable<Word> &words();

    // Destination input, in file order.
    void controlWord(QByteArrayView word, bool hasParam, int param);
    void text(QByteArrayView bytes);

    const Font *font(int index) const;
    int codePage(int index, int documentCodePage) const;
    int size() const { return int(m_fonts.size()); }

private:
    void finishName();

    std::unordered_map<int, Font> m_fonts;
    int m_current = -1;
    QByteArray m_name;
};
