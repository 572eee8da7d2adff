#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

// The list of pictures the tool writes, each with the labels and controls the windows lay
// over it, so that the tool can check and draw them.
namespace art {

struct Overlay
{
    enum Kind {
        Covers,   // a hot label: it must lie over a painted item
        KeepFree, // a control or a label with its own caption: no painted text under it
    };
    QString control;
    QRect area;
    Kind kind;
};

struct PictureSpec
{
    QString file;
    QString purpose;
    std::function<QImage()> paint;
    std::vector<Overlay> overlays;
};

std::vector<PictureSpec> catalogue();

// Problems between a picture's overlays and what its painter noted: hot labels over nothing,
// hot labels that cut through a painted name, painted text under a control.
QStringList checkOverlays(const PictureSpec &entry);

}
