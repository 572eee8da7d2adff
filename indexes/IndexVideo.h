#pragma once

#include "indexes/IndexWindow.h"

// The index of the video clips: the index document IndexVideo.RTF.
class IndexVideo : public FigureIndexWindow
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(IndexVideo)
public:
    IndexVideo();
};
