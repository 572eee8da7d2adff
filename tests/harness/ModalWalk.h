#pragma once

#include <functional>
#include <vector>

class Form;

// A walk through the real modal loops: each step waits until its window is on top, checks
// it and acts, as a user would.
struct ModalStep
{
    const char *window;   // object name of the window the step waits for
    std::function<void(Form &)> act;
};

// Runs the steps from the window that start() shows modally; the number of steps that ran.
// A walk that has not ended after a minute (five in the sanitizers' build) fails and ends the
// program (observing mode).
size_t walkModalWindows(const std::vector<ModalStep> &steps, const std::function<void()> &start);
