#pragma once

#include "indexes/IndexWindow.h"

// The index of the 3-D animations: the index document IndexAnim.RTF.
class IndexAnim : public FigureIndexWindow
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(IndexAnim)
public:
    IndexAnim();
};
