#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

class QTextDocument;

// A hot spot: the characters [start, end) of the document carry this tag.
struct RtfHotSpot {
    int tag = 0;
    int start = 0;
    int end = 0;
};

// Bounds that keep memory and time in proportion to the file, whatever it holds.
struct RtfLimits {
    int maxGroupDepth = 10000;               // deeper groups share their parent's state
    qsizetype maxPictureBytes = 64 << 20;    // data of one picture beyond this is dropped
    qint64 maxPicturePixels = 32'000'000;    // drawn pictures of one document; the rest are frames
    int maxInstructionLength = 4096;         // field instruction characters kept
};

// What a read produced: the document (text, formats, tables, pictures, and the
// hot spots' characters marked as anchors whose href is the tag) and the hot spots in order.
struct RtfDocument {
    std::unique_ptr<QTextDocument> document;
    std::vector<RtfHotSpot> hotSpots;

    std::vector<int> hotSpotTags() const;
    QString hotSpotText(const RtfHotSpot &spot) const;
};

// Reads RTF into a QTextDocument. Never fails: what cannot be understood is
// skipped, a file that is not RTF is shown as plain text, and unbalanced or
// truncated input gives what was read up to there.
class RtfReader
{
public:
    static RtfDocument read(QByteArrayView rtf, const RtfLimits &limits = {});
};
