/*
 * Collects a style's formatting words as they arrive and stores them under its number once text
 * containing a semicolon ends the entry.
 */
#include "RtfStyleSheet.h"

const RtfWordTable<RtfStyleSheet::StyleWord> &RtfStyleSheet::words()
{
    using W = StyleWord;
    static const RtfWordTable<StyleWord> words = {
        {"s", W::Paragraph}, {"cs", W::Character}, {"ds", W::Section}, {"ts", W::Table},
        {"sbasedon", W::Relation}, {"snext", W::Relation}, {"slink", W::Relation}, {"additive", W::Relation},
    };
    return words;
}

void RtfStyleSheet::controlWord(QByteArrayView word, bool hasParam, int param)
{
    // Relation words are dropped, so a style does not take over its base style's formatting.
    if (const StyleWord *w = words().find(word)) {
        if (*w != StyleWord::Relation) {
            m_number = hasParam ? param : 0;
            m_isCharacter = *w == StyleWord::Character;
        }
        return;
    }
    if (int(m_words.size()) < kMaxWordsPerStyle)
        m_words.push_back({word.toByteArray(), hasParam, param});
}

void RtfStyleSheet::text(QByteArrayView bytes)
{
    if (!bytes.contains(';'))
        return;
    Styles &styles = m_isCharacter ? m_character : m_paragraph;
    // A number defined again replaces the earlier words; an entry without a number becomes
    // paragraph style 0.
    styles[m_number] = std::move(m_words);
    // The move leaves the vector's content unspecified.
    m_words.clear();
    m_number = 0;
    m_isCharacter = false;
}

const std::vector<RtfStyleSheet::Word> *RtfStyleSheet::find(const Styles &styles, int number)
{
    auto found = styles.find(number);
    return found == styles.end() ? nullptr : &found->second;
}
