#pragma once

#include <functional>
#include <vector>

// The load trap of the reader and the index windows. Each step of a window's load is listed
// once; an engine error (number above 3000 and below 3099) shows the CD message, opens the
// drive dialog on Cancel, and runs the failing step again with the folders as they are then;
// any other error shows "Error n. ..." and ends the load. Returns true when every step ran.
using LoadStep = std::function<void()>;
bool GestisciErroreCD(const std::vector<LoadStep> &steps);

// True for the engine's error numbers, which turn into the CD message.
constexpr bool isDatabaseError(int number) { return number > 3000 && number < 3099; }
