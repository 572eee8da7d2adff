/*
 * Collects font entries from a stream of control words and text, then answers lookups by font
 * index. A \f word selects the entry that later words and name bytes describe. Name bytes gather
 * in m_name until a ';' or the next \f, when finishName() stores them and settles the code page.
 * Lookups see a name only after that step.
 */
#include "RtfFontTable.h"

#include "RtfCodePages.h"

void RtfFontTable::controlWord(QByteArrayView word, bool hasParam, int param)
{
    if (word == "f" && hasParam) {
        // An unterminated name must be stored under the old index before m_current changes, or its
        // bytes would go to the next font.
        finishName();
        m_current = param;
        // Creates the entry at once, so a font without a name is still found; a repeated index
        // keeps what it has.
        m_fonts[m_current];
        return;
    }
    auto found = m_fonts.find(m_current);
    if (found == m_fonts.end())
        return;
    Font &f = found->second;
    if (word == "froman")
        f.hint = QFont::Serif;
    else if (word == "fswiss")
        f.hint = QFont::SansSerif;
    else if (word == "fmodern")
        f.hint = QFont::TypeWriter;
    else if (word == "fscript")
        f.hint = QFont::Cursive;
    else if (word == "fdecor")
        f.hint = QFont::Decorative;
    else if (word == "fcharset" && hasParam) {
        // A charset fills in only a code page that is still 0, while \cpg overwrites, so \cpg wins
        // in either order.
        if (f.codePage == 0)
            f.codePage = RtfCodePages::codePageOfCharset(param);
    } else if (word == "cpg" && hasParam && param > 0)
        f.codePage = param;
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
    // The first name that is not blank stays; later ones for the same index are dropped.
    if (found != m_fonts.end() && !m_name.trimmed().isEmpty() && found->second.name.isEmpty()) {
        Font &f = found->second;
        f.name = QString::fromLatin1(m_name.trimmed());
        // The Symbol charset is Symbol's own encoding only for the Symbol font itself.
        // Its private-use characters (\u61623) mean Symbol's too, whatever charset it names.
        const bool symbolFont = f.name.compare(u"Symbol", Qt::CaseInsensitive) == 0;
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
    return f && f->codePage ? f->codePage : documentCodePage;
}
