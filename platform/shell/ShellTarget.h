#pragma once

#include <QString>

#include <gio/gio.h>

// What the shell functions hand to a program: a resolved file or an address. Used inside this
// library only; GIO stays out of the public headers.
struct ShellTarget
{
    QString target;      // Linux path of the file, or the address as a URI; empty when not found
    bool isAddress = false;
    int error = 0;       // 0, or the Windows result for a file that cannot be opened

    // A name with a scheme ("https:", "mailto:") or a bare host name ("www.example.org") is an
    // address; anything else is a Windows path, taken relative to folder when it has no drive
    // and no leading separator and folder is not empty.
    static ShellTarget resolve(const QString &file, const QString &folder = {});

    QString scheme() const;
    // The program that opens the target by default; nullptr when none. The caller unrefs it.
    GAppInfo *defaultApplication() const;
    // Starts the program with the target as its one argument, without waiting for it and
    // without any shell in between.
    bool launchWith(GAppInfo *application) const;
};
