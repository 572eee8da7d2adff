#pragma once

#include <QString>

#include <functional>

// The Windows results of ShellExecute that callers tell apart.
namespace ShellResult {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;  // no such folder or drive
constexpr int kAccessDenied = 5;  // unreadable file, or the program failed to start
constexpr int kNoAssociation = 31; // no program opens this type: offer OpenWithChooser
constexpr int kSuccess = 42;       // any result above 32 is success
}

// One call of ShellExecute, with what the real call found: tests receive it through the hook.
struct ShellRequest
{
    QString verb;
    QString file;
    QString parameters;
    QString directory;
    int showMode = 1;
    QString target;      // the resolved Linux path or the address URI; empty when not found
    bool isAddress = false;
    QString application; // id of the program that would open it ("viewer.desktop"); empty if none
    int result = 0;      // what the real call returns when nothing fails in the launch itself
};

// Opens a file or an address in the desktop's default program for it, through GIO, and returns
// at once without waiting for the program. The file is a Windows path (WindowsPath) taken
// relative to directory when that is given; the program gets it as its one argument and no
// shell ever sees it. "Open" (in any case) or an empty verb opens; other verbs have no program
// (31). parameters and showMode change nothing: a document gets no parameters, and the desktop
// places the program's window.
int ShellExecute(const QString &verb, const QString &file, const QString &parameters,
                 const QString &directory, int showMode);

// Tests: while a hook is set, ShellExecute launches nothing and returns what the hook returns.
// An empty hook restores the real launch.
using ShellExecuteHook = std::function<int(const ShellRequest &)>;
void setShellExecuteHook(ShellExecuteHook hook);
