#pragma once

// Bounds on what a picture may cost, whatever its header declares.
namespace PictureLimits {
constexpr int kMaxSide = 4096;                       // output image, each side
constexpr long long kMaxSourcePixels = 4096LL * 4096; // a decoded bitmap before scaling
constexpr int kMaxSavedStates = 256;                 // SaveDC nesting
constexpr int kMaxObjects = 65535;                   // metafile object table
}
