/*
 * Checks that createPlayer tries its paths in order, passing over a missing file and one that is
 * no library until a module yields a player, and that a list with no usable entry ends in a
 * RuntimeError.
 */
#include "platform/base/RuntimeError.h"
#include "platform/video/VideoModule.h"
#include "tests/platform/video/VideoTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(VideoModule, APlayerComesFromTheFirstPlaceThatHoldsTheModule)
{
    QTemporaryDir dir;
    QFile notAModule(dir.filePath("mirva_video.so"));
    ASSERT_TRUE(notAModule.open(QIODevice::WriteOnly));
    notAModule.write("not a library");
    notAModule.close();
    const QStringList before = {dir.filePath("missing.so"), notAModule.fileName()};

    // The two bad paths come first, so a player here shows that neither ends the search.
    auto player = VideoModule::createPlayer(before + VideoModule::candidates());
    ASSERT_TRUE(player);
    player->open(sampleClip("V0032.AVI"));
    EXPECT_EQ(player->frameSize(), QSize(240, 180));
    EXPECT_EQ(player->image().size(), QSize(240, 180));

    try {
        VideoModule::createPlayer(before);
        FAIL() << "a player without its module";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number(), 48);
        EXPECT_FALSE(e.Description().isEmpty());
    }
}

} // namespace
