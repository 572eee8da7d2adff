#pragma once

#include <QByteArrayView>
#include <QString>

// Footnote and endnote marks: \chftn shows the note's number in the document's
// numbering style; the note's own text is kept apart and shown on the mark.
class RtfNotes
{
public:
    enum Style : unsigned char { Arabic, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

    // A document word that sets a numbering style (\ftnnrlc, \aftnnar, ...); false otherwise.
    bool controlWord(QByteArrayView word);

    // The mark of the next footnote, and of the endnote that a \ftnalt note turns out to be.
    QString nextFootnoteMark() const { return format(m_footnotes + 1, m_footnoteStyle); }
    QString nextEndnoteMark() const { return format(m_endnotes + 1, m_endnoteStyle); }
    void countFootnote() { ++m_footnotes; }
    void countEndnote() { ++m_endnotes; }

    static QString format(int number, Style style);

private:
    int m_footnotes = 0, m_endnotes = 0;
    Style m_footnoteStyle = Arabic;
    Style m_endnoteStyle = LowerRoman;
};
