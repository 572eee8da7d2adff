#pragma once

#include "RtfWordTable.h"

#include <QByteArray>
#include <QByteArrayView>

#include <unordered_map>
#include <vector>

// The \stylesheet destination: each style keeps the formatting words it was
// written with, which the reader applies again where a paragraph or a run names the style.
class RtfStyleSheet
{
public:
    struct Word {
        QByteArray word;
        bool hasParam;
        int param;
    };
    static constexpr int kMaxWordsPerStyle = 48;

    // The words that number a style (\s, \cs, \ds, \ts) and those about styles, not formatting.
    enum class StyleWord : unsigned char { Paragraph, Character, Section, Table, Relation };
    static const RtfWordTable<StyleWord> &words();

    void controlWord(QByteArrayView word, bool hasParam, int param);
    void text(QByteArrayView bytes);

    const std::vector<Word> *paragraphStyle(int number) const { return find(m_paragraph, number); }
    const std::vector<Word> *characterStyle(int number) const { return find(m_character, number); }

private:
    using Styles = std::unordered_map<int, std::vector<Word>>;
    static const std::vector<Word> *find(const Styles &styles, int number);

    Styles m_paragraph, m_character;
    std::vector<Word> m_words;
    int m_number = 0;
    bool m_isCharacter = false;
};
