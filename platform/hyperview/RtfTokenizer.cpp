/*
 * Cuts a range of RTF bytes into tokens, one per call of next(), by moving a single cursor
 * forward. Braces, text runs and line breaks are handled in next(); a backslash hands the same
 * token to readControl(). Running out of input yields the End type that a fresh token starts with.
 */
#include "RtfTokenizer.h"

#include <algorithm>
#include <climits>

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken t;
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '\r' || c == '\n') {
            ++m_p;
            continue;
        }
        if (c == '{') {
            ++m_p;
            t.type = RtfToken::GroupStart;
            return t;
        }
        if (c == '}') {
            ++m_p;
            t.type = RtfToken::GroupEnd;
            return t;
        }
        if (c == '\\') {
            readControl(t);
            return t;
        }
        const char *start = m_p;
        // The first byte is already known to be ordinary, so a run holds at least one byte and the
        // cursor moves on. A line break splits text into two tokens.
        while (m_p < m_end && *m_p != '\\' && *m_p != '{' && *m_p != '}' && *m_p != '\r' && *m_p != '\n')
            ++m_p;
        t.type = RtfToken::Text;
        t.data = QByteArrayView(start, m_p - start);
        return t;
    }
    return t;
}

void RtfTokenizer::readControl(RtfToken &t)
{
    ++m_p; // the backslash
    if (m_p >= m_end) {
        t.type = RtfToken::End;
        return;
    }
    const char c = *m_p;
    if (!isLetter(c)) {
        ++m_p;
        if (c == '\'') {
            // Both digits are needed: \'e9 gives 14 * 16 + 9 = 233. Otherwise only the apostrophe
            // is consumed and becomes a ControlSymbol.
            const int hi = m_p < m_end ? hexValue(m_p[0]) : -1;
            const int lo = m_p + 1 < m_end ? hexValue(m_p[1]) : -1;
            if (hi >= 0 && lo >= 0) {
                m_p += 2;
                t.type = RtfToken::HexByte;
                t.byte = static_cast<unsigned char>(hi * 16 + lo);
                return;
            }
        }
        // A backslash before a line end is an old way of writing \par.
        t.type = RtfToken::ControlSymbol;
        t.word = QByteArrayView(m_p - 1, 1);
        if (c == '\r' || c == '\n')
            t.word = QByteArrayView("par", 3), t.type = RtfToken::ControlWord;
        return;
    }

    const char *start = m_p;
    while (m_p < m_end && isLetter(*m_p))
        ++m_p;
    t.type = RtfToken::ControlWord;
    // The cursor has passed the whole word, so letters cut off here do not reappear as text.
    t.word = QByteArrayView(start, std::min<qsizetype>(m_p - start, kMaxWordLength));

    bool negative = false;
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    if (m_p < m_end && isDigit(*m_p)) {
        long long value = 0;
        while (m_p < m_end && isDigit(*m_p)) {
            // Growth stops above INT_MAX, which keeps value within long long, while the remaining
            // digits are still consumed.
            if (value <= INT_MAX)
                value = value * 10 + (*m_p - '0');
            ++m_p;
        }
        if (negative)
            value = -value;
        t.hasParam = true;
        t.param = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
    // One space belongs to the control word. It must go before the \bin bytes are counted.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;

    // \binN is followed by N raw bytes that are never tokens themselves.
    if (t.word == QByteArrayView("bin") && t.hasParam && t.param > 0) {
        const qsizetype n = std::min<qsizetype>(t.param, m_end - m_p);
        t.type = RtfToken::Binary;
        t.data = QByteArrayView(m_p, n);
        m_p += n;
    }
}
