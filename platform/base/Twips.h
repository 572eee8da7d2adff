#pragma once

#include <QRect>

#include <cmath>

// Window geometry is written in twips, as the forms were designed: 15 twips to a logical pixel.
namespace Twips {

constexpr int kPerPixel = 15;

inline int toPixels(double twips) { return int(std::lround(twips / kPerPixel)); }
inline double fromPixels(int pixels) { return double(pixels) * kPerPixel; }
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
