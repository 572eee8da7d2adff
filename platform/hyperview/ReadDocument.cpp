/*
 * Reads the tags and the texts of hot spots out of a document without changing it.
 */
#include "ReadDocument.h"

#include <QTextCursor>
#include <QTextDocument>

std::vector<int> ReadDocument::hotSpotTags() const
{
    std::vector<int> tags;
    tags.reserve(hotSpots.size());
    for (const HotSpotRange &s : hotSpots)
        tags.push_back(s.tag);
    return tags;
}

QString ReadDocument::hotSpotText(const HotSpotRange &spot) const
{
    QTextCursor c(document.get());
    c.setPosition(spot.start);
    c.setPosition(spot.end, QTextCursor::KeepAnchor);
    // Qt returns U+2029 instead of a newline where the spot crosses paragraphs.
    return c.selectedText();
}
