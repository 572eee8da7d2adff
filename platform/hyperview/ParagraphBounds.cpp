/*
 * Inserts text while keeping paragraphs and unbroken runs within fixed bounds. insertText asks fit
 * how much may go in before the next cut, inserts that much and opens a new paragraph for the
 * rest. The counts carry over between calls as long as the cursor stays where the last insertion
 * ended.
 */
#include "ParagraphBounds.h"

#include <QTextCursor>

void ParagraphBounds::insertText(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    if (cursor.position() != m_end) {
        // The cursor moved (into a table cell, after a table): count from its paragraph.
        m_length = cursor.positionInBlock();
        m_run = 0;
    }
    qsizetype n = fit(text);
    if (n == text.size()) {
        cursor.insertText(text, format);
    } else {
        QStringView rest = text;
        // n may be 0 when the paragraph is already full. After insertBlock the counts start at 0,
        // so the next fit takes at least one character and the loop ends. A run of 5000 characters
        // becomes paragraphs of 2000, 2000 and 1000.
        while (true) {
            if (n > 0)
                cursor.insertText(rest.first(n).toString(), format);
            rest = rest.sliced(n);
            if (rest.isEmpty())
                break;
            cursor.insertBlock();
            m_length = m_run = 0;
            n = fit(rest);
        }
    }
    m_end = cursor.position();
}

qsizetype ParagraphBounds::fit(QStringView text)
{
    const qsizetype n = text.size();
    if (m_length + n <= kMaxParagraph && m_run + n <= kMaxUnbrokenRun && !text.contains(u'\n')
        && !text.contains(QChar::ParagraphSeparator)) {
        // Fits whatever it holds: only the run after its last blank is counted.
        qsizetype i = n;
        while (i > 0 && !text[i - 1].isSpace())
            --i;
        m_run = i > 0 ? int(n - i) : m_run + int(n);
        m_length += int(n);
        return n;
    }
    qsizetype lastBlank = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == QChar::ParagraphSeparator) {
            m_length = m_run = 0;
            lastBlank = -1;
            continue;
        }
        const int length = m_length + 1, run = c.isSpace() ? 0 : m_run + 1;
        if (run > kMaxUnbrokenRun || length > kMaxParagraph) {
            // An overlong run is cut right here, an overlong paragraph after its last blank. With
            // 31990 characters counted and a blank at index 5, the bound is passed at index 10 and
            // the cut is 6. Blanks from earlier calls are already inserted and do not count.
            qsizetype cut = run > kMaxUnbrokenRun || lastBlank < 0 ? i : lastBlank + 1;
            if (cut > 0 && text[cut].isLowSurrogate())
                --cut;   // a character of two code units stays whole
            return cut;
        }
        m_length = length;
        m_run = run;
        if (run == 0)
            lastBlank = i;
    }
    return text.size();
}
