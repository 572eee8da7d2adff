#include "platform/video/VideoModule.h"

#include "platform/base/RuntimeError.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

constexpr int kModuleNotLoaded = 48;

} // namespace

QStringList VideoModule::candidates()
{
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/mirva/" MIRVA_VIDEO_MODULE_NAME);
    paths << QStringLiteral(MIRVA_VIDEO_MODULE_BUILT);
    return paths;
}

std::unique_ptr<ClipPlayer> VideoModule::createPlayer(const QStringList &paths)
{
    // A module once loaded stays for the process's life (QLibrary never unloads it on its
    // own), since the players it made run its code; loading it again only finds it.
    ClipPlayerFactory factory = nullptr;
    for (const QString &path : paths) {
        QLibrary module(path);
        if (module.load())
            factory = reinterpret_cast<ClipPlayerFactory>(module.resolve(MIRVA_CLIP_PLAYER_FACTORY));
        if (factory)
            break;
    }
    if (!factory)
        throw RuntimeError(kModuleNotLoaded, QStringLiteral("Error in loading DLL"));
    return std::unique_ptr<ClipPlayer>(factory());
}
