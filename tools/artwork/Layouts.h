#pragma once

#include "Canvas.h"

#include <array>

// Where the windows lay their labels and controls over the pictures (design places in twips).
// The screens paint their items under these, and the tool checks them against what it painted.
namespace layout {

using art::twips;

namespace title {
inline const QSize size{800, 611};
inline const std::array<QRect, 3> editors{twips(4080, 1080, 2235, 315), twips(6600, 1080, 1935, 315),
                                           twips(8760, 1080, 2295, 315)};
inline const QRect monograph = twips(5040, 4680, 6375, 2535);
inline const QRect dedication = twips(7710, 7350, 3765, 345);
inline const QRect sponsor = twips(600, 7830, 1755, 765);
inline const QRect foreword = twips(5220, 8340, 1095, 255);
inline const QRect forewordAuthor = twips(6780, 8340, 2055, 255);
inline const QRect next = twips(900, 8640, 1095, 375);
inline const QRect exitButton = twips(10200, 8640, 1095, 375);
}

namespace cover {
inline const QSize size{800, 600};
inline const QRect monograph = twips(360, 1740, 11475, 495);
inline const std::array<QRect, 3> editors{twips(960, 3120, 2055, 255), twips(4800, 3120, 2475, 255),
                                           twips(9060, 3120, 2055, 255)};
inline const QRect contributorsHeading = twips(5160, 4860, 1815, 255);
// Read down each column; row 5 of column 1 has no label of its own, so it borrows the
// place of row 4 moved down by the row pitch.
inline const std::array<QRect, 15> contributors{
    twips(1140, 5460, 1695, 255), twips(1140, 5820, 1695, 255), twips(720, 6120, 2535, 255),
    twips(1020, 6480, 1935, 255), twips(1140, 6780, 1695, 255),
    twips(4920, 5460, 2295, 255), twips(5220, 5760, 1695, 255), twips(4920, 6120, 2235, 255),
    twips(5340, 6420, 1395, 255), twips(5160, 6780, 1815, 255),
    twips(9060, 5460, 2055, 255), twips(9000, 5760, 2175, 315), twips(9120, 6120, 1875, 255),
    twips(9420, 6420, 1335, 255), twips(9060, 6780, 2055, 255)};
inline constexpr int unlabelledContributor = 4;
inline const QRect forewordWords = twips(4080, 7860, 1275, 315);
inline const QRect forewordAuthor = twips(5760, 7860, 2235, 315);
inline const QRect logo = twips(10680, 540, 1155, 615);
inline const QRect sponsor = twips(330, 7410, 1515, 765);
inline const std::array<QRect, 3> buttons{twips(120, 8520, 1095, 375), twips(1200, 8520, 1095, 375),
                                           twips(10680, 8520, 1095, 375)};
inline const QSize logoSize{77, 41};
}

namespace index {
inline const QSize size{790, 555};
inline const std::array<QRect, 3> buttons{twips(120, 7860, 1095, 375), twips(1260, 7860, 1095, 375),
                                           twips(10680, 7860, 1095, 375)};
inline const std::array<QRect, 6> entries{twips(1680, 4440, 2835, 555), twips(6540, 2640, 2835, 555),
                                           twips(6540, 3540, 2835, 555), twips(6540, 4440, 2835, 555),
                                           twips(6540, 5280, 2835, 555), twips(6540, 6120, 2835, 555)};
// The menu tree's lines span this box.
inline const QRect tree = twips(4500, 2880, 2040, 3480);
}

namespace reader {
inline const QSize size{790, 555};
inline const QRect view = twips(0, 0, 11835, 7575);
inline const QRect figure = twips(9930, 0, 1935, 1455);
// Index, Back, Next, Help (hidden), Print, Exit.
inline const std::array<QRect, 6> buttons{twips(0, 7680, 1095, 375), twips(1080, 7680, 1095, 375),
                                           twips(2160, 7680, 1095, 375), twips(5160, 7680, 1095, 375),
                                           twips(7800, 7680, 1095, 375), twips(10620, 7680, 1095, 375)};
// Print and Zoom of the figure.
inline const std::array<QRect, 2> figureButtons{twips(9960, 1440, 975, 375), twips(10920, 1440, 975, 375)};
}

namespace tests {
inline const QSize size{1024, 768};
// The window shows only the top left of its picture: its inner area at the design size.
inline const QSize visible{674, 424};
}

namespace credits {
inline const QSize size{800, 600};
// The affiliation labels: 300 twips from the left, tops 240 to 3720; their text is long
// Italian, so the band reaches well to the right.
inline const QRect labelBand = twips(300, 240, 6300, 3780);
inline const QRect exitImage = twips(5280, 7800, 735, 720);
}

}
