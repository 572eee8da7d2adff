#pragma once

#include "platform/video/ClipPlayer.h"

#include <QStringList>

#include <memory>

// Finds and loads the video module and makes players from it.
namespace VideoModule {

// Where the module is looked for, in order: beside the program's own lib folder (installed,
// and the build tree's app), then where this build put it.
QStringList candidates();

// A new player from the first candidate that loads. Throws RuntimeError 48 when none loads
// or none has the entry point.
std::unique_ptr<ClipPlayer> createPlayer(const QStringList &paths = candidates());

} // namespace VideoModule
