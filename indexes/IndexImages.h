#pragma once

#include "indexes/IndexWindow.h"

// The figures index (IndexImages.RTF). A tag without a link row is tried once more as ten
// times itself plus one; when that finds none either, the CD-ROM message shows.
class IndexImages : public FigureIndexWindow
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(IndexImages)
public:
    IndexImages();
};
