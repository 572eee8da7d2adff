#include "platform/database/ReaderProcess.h"

#include "platform/database/DatabaseErrors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace ReaderProcess {

namespace {

constexpr const char *kHelperName = "mirva-jetread";
// Generous for any disc drive; a helper stuck in a parser loop is ended here.
constexpr qint64 kBaseTimeLimitMs = 5000;
constexpr qint64 kBytesPerMsAllowed = 2000;
constexpr qint64 kBaseOutputBytes = qint64(64) << 20;
constexpr qint64 kOutputBytesPerFileByte = 32;

QString programDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawn(const QString &helper, const QString &file)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw dberr::error(dberr::DiskError, file);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const QByteArray helperBytes = helper.toLocal8Bit();
    const QByteArray fileBytes = file.toLocal8Bit();
    char *argv[] = {const_cast<char *>(helperBytes.constData()), const_cast<char *>(fileBytes.constData()), nullptr};
    Child child;
    const int rc = posix_spawn(&child.pid, helperBytes.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        throw RuntimeError(dberr::Reserved, QStringLiteral("The database reader %1 cannot be started.").arg(helper));
    }
    child.out = fds[0];
    // A larger pipe lets the helper write ahead in big blocks; the default may stay.
    ::fcntl(child.out, F_SETPIPE_SZ, 1 << 20);
    return child;
}

// Reads everything the child writes until it closes its output, the time runs out or it has
// written more than a reading of the file can hold.
bool collect(const Child &child, qint64 limitMs, qint64 maxBytes, QByteArray &bytes)
{
    QElapsedTimer clock;
    clock.start();
    // Read straight into the stream's buffer, which grows by doubling.
    constexpr qsizetype kLeast = qsizetype(1) << 16;
    qsizetype used = 0;
    bytes.resize(qsizetype(1) << 20);
    for (;;) {
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd p{child.out, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        if (bytes.size() - used < kLeast)
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(child.out, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            bytes.truncate(used);
            return true;
        }
        used += n;
        if (used > maxBytes)
            return false;
    }
}

} // namespace

QString helperPath()
{
    // Installed, the helper lies in libexec/mirva/ beside the program's bin/, wherever the
    // whole was installed; the build tree's helper serves only programs of the build tree.
    const QString dir = programDir();
    QStringList candidates{dir + u'/' + QLatin1String(kHelperName),
                           dir + QStringLiteral("/" MIRVA_JETREAD_FROM_PROGRAM)};
    if (dir.startsWith(QStringLiteral(MIRVA_BUILD_TREE "/")))
        candidates << QStringLiteral(MIRVA_JETREAD_BUILD_PATH);
    for (const QString &c : candidates)
        if (QFileInfo(c).isExecutable())
            return QFileInfo(c).absoluteFilePath();
    throw RuntimeError(dberr::Reserved, QStringLiteral("The database reader %1 is not installed.")
                                            .arg(QLatin1String(kHelperName)));
}

jet::Snapshot read(const QString &file, qint64 fileSize)
{
    const Child child = spawn(helperPath(), file);
    QByteArray bytes;
    // Every value of the reading comes from the file's pages; even single-byte text that
    // doubles and the per-value framing stay far below this bound, so a helper that writes
    // beyond it is reading garbage and would only fill the program's memory.
    const qint64 maxBytes = kBaseOutputBytes + fileSize * kOutputBytesPerFileByte;
    const bool finished = collect(child, kBaseTimeLimitMs + fileSize / kBytesPerMsAllowed, maxBytes, bytes);
    ::close(child.out);
    if (!finished)
        ::kill(child.pid, SIGKILL);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw dberr::error(dberr::UnrecognizedFormat, file);
    try {
        return jet::deserialize(std::move(bytes));
    } catch (const std::exception &) {
        throw dberr::error(dberr::UnrecognizedFormat, file);
    }
}

} // namespace ReaderProcess
