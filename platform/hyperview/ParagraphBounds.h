#pragma once

#include <QString>

class QTextCharFormat;
class QTextCursor;

// The layout lays a paragraph out in one step, and text without a break opportunity in time
// that grows with the square of its length: a 300,000-character line froze the view for
// seconds. Inserting through this cuts such text into paragraphs of bounded length.
class ParagraphBounds
{
public:
    static constexpr int kMaxUnbrokenRun = 2000;    // characters without a blank
    static constexpr int kMaxParagraph = 32000;     // characters of one paragraph

    // Inserts text at the cursor, which must be at the end of its paragraph, starting a new
    // paragraph (of the same format) wherever a bound is reached; a long paragraph is cut after
    // a blank where it has one near the bound. '\n' starts a paragraph, as in insertText.
    void insertText(QTextCursor &cursor, const QString &text, const QTextCharFormat &format);

private:
    // Characters of text that fit before the next cut (text.size() when it all fits); the counts
    // then hold after them.
    qsizetype fit(QStringView text);

    int m_length = 0;   // of the cursor's paragraph, as far as it was counted
    int m_run = 0;      // characters since its last blank
    int m_end = -1;     // cursor position after the last insertion: the counts hold there
};
