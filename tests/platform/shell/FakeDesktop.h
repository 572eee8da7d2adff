#pragma once

#include <QString>

// A desktop of the test's own: XDG_DATA_HOME holds two fake programs, a PDF viewer and a web
// browser, whose Exec is a script that records its arguments; XDG_DATA_DIRS gives the system's
// MIME database but no system program. Set up once per test program, before GIO first looks.
namespace FakeDesktop {
constexpr const char *kViewerId = "mirva-test-viewer.desktop";
constexpr const char *kBrowserId = "mirva-test-browser.desktop";
constexpr const char *kViewerName = "MIRVA Test Viewer";

// The arguments the program was last started with, one "[arg]" per line after their count;
// waits up to waitMs for the program to write them and gives "<not started>" when it did not.
QString recordedArguments(const char *desktopId, int waitMs = 5000);
void forgetArguments();
}
