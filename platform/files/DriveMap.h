#pragma once

#include <QList>
#include <QSet>
#include <QString>

// One drive letter and the Linux folder behind it.
struct Drive
{
    QChar letter;       // upper case, 'A' to 'Z'
    QString folder;     // absolute, cleaned
    bool mapped = true; // named in drives.ini; false for a mounted volume that took a free letter
};

// The drive letters of this machine: the entries of drives.ini in the configuration folder
// ([Drives], D=/some/folder), then every mounted CD-ROM or removable volume that no entry
// names, on the free letters from D: upwards. A snapshot: current() reads the files anew on
// every call, so a change made by the drive dialog or a disc change is never missed.
//
// An empty CD drive is told apart from an empty folder by /etc/fstab: a mapped folder that
// fstab names as a mount point while nothing is mounted on it is an empty mount point (71);
// any other existing folder is a ready drive, whatever it holds.
class DriveMap
{
public:
    static DriveMap current();
    static DriveMap fromFiles(const QString &drivesIni, const QString &mountInfo, const QString &fstab);

    // Tests point the system's mount table and fstab at their own files; empty names restore
    // /proc/self/mountinfo and /etc/fstab.
    static void setSystemTables(const QString &mountInfo, const QString &fstab);

    const QList<Drive> &drives() const { return m_drives; } // by letter
    const Drive *find(QChar letter) const;                  // any letter case; nullptr if none

    // The folder of a letter that can be read now. Throws RuntimeError 68 "Device unavailable"
    // when no entry or volume gives the letter, 71 "Disk not ready" when its folder is missing,
    // unreadable or an empty mount point.
    QString readyFolder(QChar letter) const;

    bool isEmptyMountPoint(const QString &folder) const;

    // The drive list's text for a drive: "d: [/media/cdrom]". Its first two characters are
    // the letter and colon.
    static QString displayName(const Drive &drive);

private:
    QList<Drive> m_drives;
    QSet<QString> m_mounted;     // every mount point now in use
    QSet<QString> m_fstabPoints; // every mount point that fstab names
};
