#pragma once

#include <QString>

#include <memory>
#include <vector>

class QTextDocument;

// A hot spot: the characters [start, end) of the document carry this tag.
struct HotSpotRange {
    int tag = 0;
    int start = 0;
    int end = 0;
};

// A document as a reader hands it to the view: the text (the hot spots' characters marked
// as anchors whose href is the tag) and the hot spots in document order. It knows no file format.
struct ReadDocument {
    std::unique_ptr<QTextDocument> document;
    std::vector<HotSpotRange> hotSpots;

    std::vector<int> hotSpotTags() const;
    QString hotSpotText(const HotSpotRange &spot) const;
};
