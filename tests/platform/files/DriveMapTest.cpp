#include "FilesFixture.h"

#include "platform/files/ConfigDir.h"
#include "platform/base/RuntimeError.h"

#include <QFileInfo>

using DriveMapTest = FilesFixture;

TEST_F(DriveMapTest, ConfigDirFollowsXdgConfigHomeAndIsCreated)
{
    // Removed first, so that the folder found below can only have been made by ConfigDir::path().
    QDir(config.mirvaDir()).removeRecursively();
    EXPECT_EQ(ConfigDir::path(), config.configHome() + "/mirva");
    EXPECT_TRUE(QFileInfo(config.mirvaDir()).isDir());
}

TEST_F(DriveMapTest, VolumesTakeFreeLettersFromDAfterMapEntries)
{
    const QString cd = folder("cd");
    const QString usb = folder("media/user/MY STICK");
    // Blanks around the equals sign and either letter case are accepted, and the first of two
    // entries for D wins.
    writeDrives("d = " + cd.toUtf8() + "\nF:=/srv/share\nG=\nD=/ignored/second/entry\n");
    QString usbEscaped = usb;
    // Mountinfo writes a blank in a path as \040; the listed name must show the blank again.
    usbEscaped.replace(' ', "\\040");
    writeMountInfo("22 1 8:2 / / rw - ext4 /dev/sda2 rw\n" + mountLine(cd, "iso9660") +
                   mountLine("/run/media/u/DISC", "udf") + mountLine("/media/u/CAMERA", "vfat") +
                   mountLine(usbEscaped, "udf") + mountLine("/home", "ext4"));

    QStringList listed;
    const DriveMap drives = DriveMap::current();
    for (const Drive &d : drives.drives())
        listed << DriveMap::displayName(d);
    // Disc file systems count wherever they are mounted, others only under the media folders;
    // the disc mounted on D's folder keeps D, and the blank entry G gives no letter.
    const QStringList expected = {"d: [" + cd + "]", "e: [/media/u/CAMERA]", "f: [/srv/share]",
                                  "g: [/run/media/u/DISC]", "h: [" + usb + "]"};
    // Joined into one string, so order counts as well. CAMERA gets e before DISC gets g, although
    // its mount line comes later.
    EXPECT_EQ(listed.join("\n").toStdString(), expected.join("\n").toStdString());
}

TEST_F(DriveMapTest, ReadyFolderTellsMissingDriveFromEmptyDrive)
{
    const QString cd = folder("cd");
    const QString cdrom = folder("cdrom");
    const QString plain = folder("plain");
    writeDrives("D=" + cd.toUtf8() + "\nE=" + config.root().toUtf8() + "/missing\nF=" + cdrom.toUtf8() +
                "\nG=" + plain.toUtf8() + "\nH=" + config.writeFile("file", "x").toUtf8() + "\n");
    // Both folders are mount points in fstab, but mountinfo lists only cd, so D is ready and F is
    // not.
    writeFstab("# a comment\n/dev/sr0 " + cd.toUtf8() + " udf,iso9660 user,noauto 0 0\n"
               "/dev/sr1 " + cdrom.toUtf8() + " udf,iso9660 user,noauto 0 0\n");
    writeMountInfo(mountLine(cd, "iso9660"));

    struct Case { const char *name; char letter; int error; };
    const Case cases[] = {
        {"mounted disc", 'd', 0},
        {"letter nobody gives", 'Q', 68},
        {"mapped folder missing", 'E', 71},
        {"fstab mount point with nothing mounted", 'F', 71},
        {"empty folder that is no mount point", 'G', 0},
        {"mapped to a file", 'H', 71},
    };
    const DriveMap drives = DriveMap::current();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const QString folder = drives.readyFolder(QChar(c.letter));
            // Reached only when no error was raised, so a row that expects 68 or 71 fails here. A
            // row that expects 0 fails in the handler if an error does come.
            EXPECT_EQ(c.error, 0) << folder.toStdString();
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.Number(), c.error);
            EXPECT_EQ(e.Description(), c.error == 68 ? "Device unavailable" : "Disk not ready");
        }
    }
}
