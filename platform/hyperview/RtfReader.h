#pragma once

#include "ReadDocument.h"

#include <QByteArrayView>

// Bounds that keep memory and time in proportion to the file, whatever it holds.
struct RtfLimits {
    int maxGroupDepth = 10000;               // deeper groups share their parent's state
    qsizetype maxPictureBytes = 64 << 20;    // data of one picture beyond this is dropped
    qint64 maxPicturePixels = 32'000'000;    // drawn pictures of one document; the rest are frames
    int maxInstructionLength = 4096;         // field instruction characters kept
};

// Reads RTF into a QTextDocument. Never fails: what cannot be understood is
// skipped, a file that is not RTF is shown as plain text, and unbalanced or
// truncated input gives what was read up to there.
class RtfReader
{
public:
    static ReadDocument read(QByteArrayView rtf, const RtfLimits &limits = {});
};
