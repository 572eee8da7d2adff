/*
 * Compiles a LIKE pattern into a list of tokens once, then tests texts against that list. Letter
 * case is dealt with in two ways: literal characters are folded while compiling and compared with
 * the folded text, while digits and sets look at the original character. So matching needs both
 * forms of a text, unit for unit at the same positions, which foldCase gives because it never
 * changes the length. Patterns that amount to a plain substring search are recognised by
 * containedTerm, so that a caller can skip the token matching.
 */
#include "platform/database/LikePattern.h"

#include "platform/database/DatabaseErrors.h"

namespace {

// The cast back to 16 bits makes one comparison do for both ends of the range: '@' wraps to 0xFFFF
// and stays as it is, 'Z' gives 25 and is lowered.
QChar fold(QChar c)
{
    // Letters are most often ASCII, where folding is lowering A to Z.
    if (c.unicode() < 0x80)
        return char16_t(c.unicode() - u'A') < 26 ? QChar(c.unicode() + 0x20) : c;
    return c.toCaseFolded();
}

// Range ends are kept as written in the pattern, so the character is tried in its other cases too:
// 'k' falls outside [A-M] but gets in as 'K'.
bool inRange(QChar c, QChar lo, QChar hi)
{
    for (QChar v : {c, c.toLower(), c.toUpper()})
        if (v >= lo && v <= hi)
            return true;
    return false;
}

} // namespace

bool LikePattern::Token::matches(QChar c, QChar folded) const
{
    switch (kind) {
    case One: return true;
    case Digit: return c.isDigit();
    case Char: return folded == ch;
    case Set: {
        bool in = false;
        for (const auto &[lo, hi] : ranges)
            in = in || inRange(c, lo, hi);
        return in != negated;
    }
    // A star takes no single character; LikePattern::matches handles it before asking a token.
    case Any: break;
    }
    return false;
}

LikePattern::LikePattern(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            // A run of stars becomes one token, so "**ab**" still has the shape containedTerm
            // looks for.
            if (m_tokens.empty() || m_tokens.back().kind != Token::Any)
                m_tokens.push_back({Token::Any, {}, {}, false});
        } else if (c == u'?') {
            m_tokens.push_back({Token::One, {}, {}, false});
        } else if (c == u'#') {
            m_tokens.push_back({Token::Digit, {}, {}, false});
        } else if (c == u'[') {
            // The first "]" closes the set, so it can't be a member: "[]a]" is an empty set
            // followed by the literals "a]".
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                throw dberr::error(dberr::SyntaxError, pattern);
            Token set{Token::Set, {}, {}, false};
            qsizetype j = i + 1;
            if (j < close && pattern[j] == u'!') {
                set.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                // A hyphen makes a range only with a character on both sides inside the set; in
                // "[a-]" both 'a' and '-' are plain members.
                if (j + 2 < close && pattern[j + 1] == u'-') {
                    if (pattern[j + 2] < pattern[j])
                        throw dberr::error(dberr::SyntaxError, pattern);
                    set.ranges.emplace_back(pattern[j], pattern[j + 2]);
                    j += 2;
                } else {
                    set.ranges.emplace_back(pattern[j], pattern[j]);
                }
            }
            // "[]" matches nothing and "[!]" any one character, as sets say.
            m_tokens.push_back(std::move(set));
            i = close;
        } else {
            m_tokens.push_back({Token::Char, fold(c), {}, false});
        }
    }
}

QString LikePattern::foldCase(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    foldCase(text, folded.data());
    return folded;
}

void LikePattern::foldCase(QStringView text, QChar *to)
{
    // First as if every unit were ASCII, in a loop without branches that the compiler turns
    // into vector instructions; then the few units beyond ASCII, if any, folded one by one.
    const char16_t *from = text.utf16();
    char16_t *out = reinterpret_cast<char16_t *>(to);
    const qsizetype size = text.size();
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = from[i];
        // Units below 0x80 can't OR to 0x80 or more, so one test after the loop tells whether the
        // second pass is needed.
        seen |= c;
        out[i] = char16_t(c + (char16_t(c - u'A') < 26 ? 0x20 : 0));
    }
    if (seen >= 0x80)
        for (qsizetype i = 0; i < size; ++i)
            if (from[i] >= 0x80)
                out[i] = fold(QChar(from[i])).unicode();
}

std::optional<QString> LikePattern::containedTerm() const
{
    const size_t n = m_tokens.size();
    // For the pattern "*" front and back are the same token, and the term comes out empty, which
    // every text contains.
    if (n == 0 || m_tokens.front().kind != Token::Any || m_tokens.back().kind != Token::Any)
        return std::nullopt;
    QString term;
    for (size_t i = 1; i + 1 < n; ++i) {
        if (m_tokens[i].kind != Token::Char)
            return std::nullopt;
        term += m_tokens[i].ch;
    }
    return term;
}

bool LikePattern::matches(const QString &text) const
{
    return matches(text, foldCase(text));
}

bool LikePattern::matches(QStringView text, QStringView folded) const
{
    // Greedy matching that returns to the last star on a mismatch.
    size_t t = 0;
    qsizetype s = 0;
    size_t starToken = size_t(-1);
    qsizetype starText = 0;
    while (s < text.size()) {
        if (t < m_tokens.size() && m_tokens[t].kind != Token::Any && m_tokens[t].matches(text[s], folded[s])) {
            ++t;
            ++s;
        } else if (t < m_tokens.size() && m_tokens[t].kind == Token::Any) {
            starToken = t++;
            starText = s;
        } else if (starToken != size_t(-1)) {
            // The last star takes one more character and the tokens after it start over. "*ab" on
            // "aab" fails at the second 'a', restarts there and matches. Earlier stars need no
            // retry, as the last one can take up whatever they could.
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    // With the text used up, only a star can still match, since it accepts an empty run.
    while (t < m_tokens.size() && m_tokens[t].kind == Token::Any)
        ++t;
    return t == m_tokens.size();
}
