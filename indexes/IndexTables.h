#pragma once

#include "indexes/IndexWindow.h"

// The tables index (IndexTables.RTF): its tags are looked up as bibliography groups first,
// it prints its document, and Back shows from the start.
class IndexTables : public IndexWindow
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(IndexTables)
public:
    IndexTables();

    // Opens the picture NOME (its full path) in the zoom window; returns when it closes.
    void ZoomImmagine(const QString &NOME);

private:
    void followFigure(const QString &path) override;
};
