/*
 * Sorts a name into address or file, checks that a file exists and can be read, and passes the
 * target to GIO. resolve() comes first, since the other methods branch on its isAddress and use
 * its target. A caller checks error before looking for a program, because a failed resolve leaves
 * the target empty.
 */
#include "platform/shell/ShellTarget.h"

#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/shell/ShellExecute.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace {

bool hasScheme(const QString &file)
{
    // Two letters at least, so that "D:" stays a drive.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    return scheme.match(file).hasMatch();
}

bool isBareHostName(const QString &file)
{
    return file.startsWith("www.", Qt::CaseInsensitive);
}

} // namespace

ShellTarget ShellTarget::resolve(const QString &file, const QString &folder)
{
    ShellTarget result;
    // This test also guarantees a first character for file[0] below.
    if (file.trimmed().isEmpty()) {
        result.error = ShellResult::kFileNotFound;
        return result;
    }
    if (hasScheme(file) || isBareHostName(file)) {
        result.isAddress = true;
        result.target = hasScheme(file) ? file : "https://" + file;
        return result;
    }

    // "a.txt" with folder "D:\in" becomes "D:\in\a.txt", while "\a.txt" already has a root and
    // ignores the folder.
    const bool relative = !WindowsPath::hasDrive(file) && !WindowsPath::isSeparator(file[0]);
    const QString path = relative && !folder.isEmpty() ? folder + '\\' + file : file;
    try {
        result.target = WindowsPath::resolve(path);
    } catch (const RuntimeError &) {
        result.error = ShellResult::kPathNotFound;
        return result;
    }
    const QFileInfo info(result.target);
    // For a missing file the folder decides the result: 2 when the folder is there, 3 when it is
    // not. The read test runs only on something that exists.
    if (!info.exists())
        result.error = QFileInfo(info.absolutePath()).isDir() ? ShellResult::kFileNotFound : ShellResult::kPathNotFound;
    else if (::access(QFile::encodeName(result.target).constData(), R_OK) != 0)
        result.error = ShellResult::kAccessDenied;
    if (result.error)
        result.target.clear();
    return result;
}

QString ShellTarget::scheme() const
{
    return isAddress ? target.left(target.indexOf(':')).toLower() : QString();
}

GAppInfo *ShellTarget::defaultApplication() const
{
    if (isAddress)
        return g_app_info_get_default_for_uri_scheme(scheme().toUtf8().constData());
    GFile *file = g_file_new_for_path(QFile::encodeName(target).constData());
    GFileInfo *info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE,
                                        nullptr, nullptr);
    GAppInfo *application = nullptr;
    if (info) {
        // The type string belongs to info, so the lookup has to finish before info is released. A
        // failed query or an unknown type leaves application null, the same answer as a type
        // without a program.
        if (const char *type = g_file_info_get_content_type(info))
            application = g_app_info_get_default_for_type(type, FALSE);
        g_object_unref(info);
    }
    g_object_unref(file);
    return application;
}

// The caller keeps its reference to application and still has to release it. GIO's error details
// are not collected, so false is the only sign of a failed start.
bool ShellTarget::launchWith(GAppInfo *application) const
{
    GAppLaunchContext *context = g_app_launch_context_new();
    gboolean launched = FALSE;
    if (isAddress) {
        // The list stores a bare pointer into this array, so the array must outlive the launch.
        // g_list_free then frees the nodes alone.
        const QByteArray uri = target.toUtf8();
        GList *uris = g_list_append(nullptr, const_cast<char *>(uri.constData()));
        launched = g_app_info_launch_uris(application, uris, context, nullptr);
        g_list_free(uris);
    } else {
        GList *files = g_list_append(nullptr, g_file_new_for_path(QFile::encodeName(target).constData()));
        launched = g_app_info_launch(application, files, context, nullptr);
        // Unlike the URI string, the GFile is a reference owned here, so it is released together
        // with the list.
        g_list_free_full(files, g_object_unref);
    }
    g_object_unref(context);
    return launched;
}
