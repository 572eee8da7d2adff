#pragma once

// Ending the program. EndProgram() ends it at once: no further window or message shows,
// nothing more is written, and the process exits with status 0.
//
// Tests switch on the observing mode: EndProgram() then throws ProgramEnded, which every
// event-handler boundary swallows; from then on every modal show and message box throws it
// again, so no code goes on past the end, until the test calls reset().
struct ProgramEnded
{
};

[[noreturn]] void EndProgram();

namespace ProgramEnd {

void setObserving(bool observing);   // tests only
bool ended();                        // EndProgram() was called (observing mode)
void reset();

} // namespace ProgramEnd
