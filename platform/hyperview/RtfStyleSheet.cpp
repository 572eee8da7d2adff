/*
 * Formatting words gather in m_words one style at a time and are filed under the style's number
 * when text with a semicolon ends the entry; a later style of the same number and kind replaces
 * the earlier one.
 */
#include "RtfStyleSheet.h"

void RtfStyleSheet::controlWord(QByteArrayView word, bool hasParam, int param)
{
    if (word == "s" || word == "cs" || word == "ds" || word == "ts") {
        m_number = hasParam ? param : 0;
        m_isCharacter = word == "cs";
        return;
    }
    if (word == "sbasedon" || word == "snext" || word == "slink" || word == "additive")
        return;
    if (int(m_words.size()) < kMaxWordsPerStyle)
        m_words.push_back({word.toByteArray(), hasParam, param});
}

void RtfStyleSheet::text(QByteArrayView bytes)
{
    // The style's name may arrive in pieces; only the semicolon ends the entry.
    if (!bytes.contains(';'))
        return;
    Styles &styles = m_isCharacter ? m_character : m_paragraph;
    styles[m_number] = std::move(m_words);
    m_words.clear();
    m_number = 0;
    m_isCharacter = false;
}

const std::vector<RtfStyleSheet::Word> *RtfStyleSheet::find(const Styles &styles, int number)
{
    auto found = styles.find(number);
    return found == styles.end() ? nullptr : &found->second;
}
