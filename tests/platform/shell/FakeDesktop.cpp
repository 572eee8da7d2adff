/*
 * Builds a small desktop in a temporary folder and reports which arguments its programs were
 * started with. Before the first test the environment writes a script and a desktop entry for each
 * program and points the XDG variables there. A started script leaves a record file, which the
 * test then waits for. Records outlive a test, so forgetArguments() has to be called before a
 * launch whose result is to be read.
 */
#include "FakeDesktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QTemporaryDir &desktopDir()
{
    // Created at the first call, so both the set-up and the later readers get the same folder; it
    // is removed when the program exits.
    static QTemporaryDir dir;
    return dir;
}

void writeFile(const QString &path, const QByteArray &text, bool executable = false)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    // Closed before it is made executable: Linux refuses to run a file that is still open for
    // writing.
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner);
}

void addProgram(const char *id, const char *name, const char *field, const char *mimeTypes)
{
    const QString root = desktopDir().path();
    const QString script = root + "/" + id + ".sh";
    const QString record = root + "/" + id + ".args";
    // The script writes the count and the bracketed arguments to a .tmp file and renames it only
    // when done. A reader that sees the record therefore sees it complete. One argument "a b"
    // gives "1" and "[a b]", while a split name would give a count of 2.
    writeFile(script,
              "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                  record.toUtf8() + ".tmp' && mv '" + record.toUtf8() + ".tmp' '" + record.toUtf8() + "'\n",
              true);
    writeFile(root + "/data/applications/" + id,
              QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=" + script.toUtf8() + " " +
                  field + "\nMimeType=" + mimeTypes + "\n");
}

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const QString root = desktopDir().path();
        QDir().mkpath(root + "/data/applications");
        QDir().mkpath(root + "/system");
        // XDG_DATA_DIRS below replaces the system's folders, so the MIME database has to be linked
        // in separately.
        QFile::link("/usr/share/mime", root + "/system/mime");
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_DATA_DIRS", (root + "/system").toUtf8());
        addProgram(FakeDesktop::kViewerId, FakeDesktop::kViewerName, "%f", "application/pdf;");
        addProgram(FakeDesktop::kBrowserId, "MIRVA Test Browser", "%u", "x-scheme-handler/https;x-scheme-handler/http;");
        // GIO learns the MimeType lines of a folder's programs only from this cache (what
        // update-desktop-database writes), not from the .desktop files themselves.
        writeFile(root + "/data/applications/mimeinfo.cache",
                  QByteArray("[MIME Cache]\napplication/pdf=") + FakeDesktop::kViewerId + ";\n" +
                      "x-scheme-handler/https=" + FakeDesktop::kBrowserId + ";\n" +
                      "x-scheme-handler/http=" + FakeDesktop::kBrowserId + ";\n");
    }
};

// Registered while static objects are initialised, so SetUp() runs before any test. googletest
// takes ownership and deletes the object.
const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

QString FakeDesktop::recordedArguments(const char *desktopId, int waitMs)
{
    QFile record(desktopDir().path() + "/" + desktopId + ".args");
    const QDeadlineTimer deadline(waitMs);
    while (!record.exists() && !deadline.hasExpired()) {
        // Events are handled during the wait, so work queued in this process for the launch can
        // still run.
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()) : QString("<not started>");
}

void FakeDesktop::forgetArguments()
{
    for (const char *id : {kViewerId, kBrowserId})
        QFile::remove(desktopDir().path() + "/" + id + ".args");
}
