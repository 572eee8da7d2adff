/*
 * Builds fonts by index from the control words and text of the font table. A font word selects the
 * current entry, the words after it set its family and code page, and text gathers in m_name until
 * a semicolon or the next font word files it. Input must therefore come in file order, while
 * lookups only read the finished entries.
 */
#include "RtfFontTable.h"

#include "RtfCodePages.h"

const RtfWordTable<RtfFontTable::Word> &RtfFontTable::words()
{
    using W = Word;
    static const RtfWordTable<Word> words = {
        {"f", W::Font}, {"froman", W::Roman}, {"fswiss", W::Swiss}, {"fmodern", W::Modern},
        {"fscript", W::Script}, {"fdecor", W::Decorative}, {"fcharset", W::Charset}, {"cpg", W::CodePage},
    };
    return words;
}

void RtfFontTable::controlWord(QByteArrayView word, bool hasParam, int param)
{
    const Word *w = words().find(word);
    if (!w)
        return;
    if (*w == Word::Font) {
        if (!hasParam)
            return;
        // A name still without its semicolon belongs to the previous font, so it is stored before
        // the index changes.
        finishName();
        m_current = param;
        // This creates the entry at once, so that the words that follow have a font to act on.
        m_fonts[m_current];
        return;
    }
    auto found = m_fonts.find(m_current);
    if (found == m_fonts.end())
        return;
    Font &f = found->second;
    switch (*w) {
    case Word::Font: break;
    case Word::Roman: f.hint = QFont::Serif; break;
    case Word::Swiss: f.hint = QFont::SansSerif; break;
    case Word::Modern: f.hint = QFont::TypeWriter; break;
    case Word::Script: f.hint = QFont::Cursive; break;
    case Word::Decorative: f.hint = QFont::Decorative; break;
    case Word::Charset:
        // \cpg wins over \fcharset in either order: the charset fills only an empty code page,
        // while \cpg overwrites.
        if (hasParam && f.codePage == 0)
            f.codePage = RtfCodePages::codePageOfCharset(param);
        break;
    case Word::CodePage:
        if (hasParam && param > 0)
            f.codePage = param;
        break;
    }
}

void RtfFontTable::text(QByteArrayView bytes)
{
    if (m_current < 0 || m_fonts.find(m_current) == m_fonts.end())
        return;
    for (char c : bytes) {
        if (c == ';') {
            finishName();
            return;
        }
        if (m_name.size() < 256)
            m_name.append(c);
    }
}

void RtfFontTable::finishName()
{
    auto found = m_fonts.find(m_current);
    // The first name given to an index stays, so a repeated definition does not rename the font.
    if (found != m_fonts.end() && !m_name.trimmed().isEmpty() && found->second.name.isEmpty()) {
        Font &f = found->second;
        f.name = QString::fromLatin1(m_name.trimmed());
        // The Symbol charset is Symbol's own encoding only for the Symbol font itself.
        // Its private-use characters (\u61623) mean Symbol's too, whatever charset it names.
        const bool symbolFont = f.name.compare(u"Symbol", Qt::CaseInsensitive) == 0;
        // Wingdings with the Symbol charset becomes pictorial, for example, while Symbol itself
        // keeps its own encoding.
        if (f.codePage == RtfCodePages::kSymbol && !symbolFont)
            f.codePage = RtfCodePages::kPictorial;
        else if (symbolFont && f.codePage == 0)
            f.codePage = RtfCodePages::kSymbol;
    }
    m_name.clear();
}

const RtfFontTable::Font *RtfFontTable::font(int index) const
{
    auto found = m_fonts.find(index);
    return found == m_fonts.end() ? nullptr : &found->second;
}

int RtfFontTable::codePage(int index, int documentCodePage) const
{
    const Font *f = font(index);
    // A code page of 0 and an unknown font both fall back to the document's.
    return f && f->codePage ? f->codePage : documentCodePage;
}
