#pragma once

#include "RtfWordTable.h"

#include <QString>
#include <QStringView>

#include <optional>

// Footnotes and endnotes: \chftn shows the note's number in the document's numbering
// style; the text of the {\footnote ...} destination is kept apart and shown on the mark.
class RtfNotes
{
public:
    enum Style : unsigned char { Arabic, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };
    static constexpr int kMaxNoteLength = 16384;

    // The document's numbering styles: \ftnn... for footnotes, \aftnn... for endnotes, each
    // in the order of Style.
    enum class Word : unsigned char {
        FootnoteArabic, FootnoteLowerAlpha, FootnoteUpperAlpha, FootnoteLowerRoman, FootnoteUpperRoman,
        EndnoteArabic, EndnoteLowerAlpha, EndnoteUpperAlpha, EndnoteLowerRoman, EndnoteUpperRoman,
    };
    static const RtfWordTable<Word> &words();
    void controlWord(Word word);

    // The mark of the next footnote.
    QString nextFootnoteMark() const { return format(m_footnotes + 1, m_footnoteStyle); }

    // The note destination, opened by a group at this depth; false while a note is read
    // already: a note inside a note is not one.
    bool startNote(int depth);
    void markEndnote() { m_note->endnote = true; }   // \ftnalt
    void text(QStringView text);
    // Whether the group of the note being read has closed, at this depth.
    bool noteEndsAt(int depth) const { return m_note && depth < m_note->depth; }
    // Ends and counts the note being read: its mark (an endnote's is the next endnote's) and text.
    struct Note {
        QString mark;
        QString text;
        bool endnote;
    };
    Note finishNote();

    static QString format(int number, Style style);

private:
    struct OpenNote {
        int depth = 0;   // group depth of the \footnote group
        QString text;
        bool endnote = false;
    };

    int m_footnotes = 0, m_endnotes = 0;
    Style m_footnoteStyle = Arabic;
    Style m_endnoteStyle = LowerRoman;
    std::optional<OpenNote> m_note;
};
