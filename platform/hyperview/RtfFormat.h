#pragma once

#include <array>
#include <memory>
#include <vector>

// Character properties of one RTF group, in the file's own units.
struct RtfCharProps {
    enum Underline : unsigned char { NoUnderline, Single, Double, Dotted, Dashed, Wave, Words };
    enum Vertical : unsigned char { Baseline, Super, Sub };

    int font = -1;          // font table index; -1 is the document's default
    int halfPoints = 24;    // \fs
    int fg = 0;             // colour table index; 0 is "auto"
    int bg = 0;
    bool bold = false, italic = false, strike = false, hidden = false, caps = false;
    Underline underline = NoUnderline;
    Vertical vertical = Baseline;
    bool anchor = false;    // text of a hot spot
    int anchorTag = 0;

    bool operator==(const RtfCharProps &) const = default;
};

// One side of a paragraph's border, lengths in twips.
struct RtfBorder {
    enum Style : unsigned char { None, Single, Double, Dotted, Dashed };
    Style style = None;
    int width = 15;
    int color = 0;      // colour table index; 0 is "auto"
    int space = 0;      // \brsp: between the border and the text

    bool operator==(const RtfBorder &) const = default;
};

// Paragraph properties, lengths in twips.
struct RtfParaProps {
    enum Align : unsigned char { Left, Right, Center, Justify };
    Align align = Left;
    int leftIndent = 0, rightIndent = 0, firstIndent = 0;
    int spaceBefore = 0, spaceAfter = 0;
    int lineSpacing = 0;    // \sl: >0 at least, <0 exactly, 0 single
    bool lineMultiple = false;
    int shading = 0;        // colour index of \cbpat
    bool inTable = false;
    int tableLevel = 1;     // \itap
    int listInstance = 0;   // \ls; 0 when the paragraph is in no list
    int listLevel = 0;      // \ilvl
    int legacyNumbering = 0;   // the paragraph's own {\*\pn ...} numbering, 0 none
    std::shared_ptr<const std::vector<int>> tabs;   // shared between groups until changed
    std::array<RtfBorder, 4> borders;   // top, left, bottom, right
    signed char borderSide = -1;        // the side that \brdr... words describe; 4 all, -1 none

    bool hasBorder() const
    {
        for (const RtfBorder &b : borders)
            if (b.style != RtfBorder::None)
                return true;
        return false;
    }

    bool sameLayout(const RtfParaProps &o) const
    {
        return align == o.align && leftIndent == o.leftIndent && rightIndent == o.rightIndent
            && firstIndent == o.firstIndent && spaceBefore == o.spaceBefore && spaceAfter == o.spaceAfter
            && lineSpacing == o.lineSpacing && lineMultiple == o.lineMultiple && shading == o.shading
            && (tabs == o.tabs || (tabs && o.tabs && *tabs == *o.tabs));
    }
};
