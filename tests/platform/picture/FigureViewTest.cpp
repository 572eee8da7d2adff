/*
 * Checks how a figure pane fits, clears and refits its picture. SetUp maps drive S: to a temporary
 * folder, the tests write pictures below IMG there, and the view is given DOS-style names and
 * judged by the size of the picture it then shows. No event loop runs, so results are read
 * straight after each call.
 */
#include "platform/picture/FigureView.h"

#include "tests/harness/TempConfig.h"

#include <QFile>
#include <QImage>
#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// A pane of 129 x 97 pixels, the reader's figure pane.
class FigureViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile drives(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
        drives.write(QString("[Drives]\nS=%1\n").arg(m_config.root()).toUtf8());
        // Places are in twips, 15 to the pixel here: 1935 / 15 = 129 and 1455 / 15 = 97.
        m_view.setPlace(9930, 0, 1935, 1455);
    }

    void writePicture(const QString &name, QSize size, const char *format) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(m_config.root() + "/IMG/" + name, format)) << name.toStdString();
    }

    // Declared before the view, so it is constructed first and destroyed last.
    TempConfig m_config;
    FigureView m_view{nullptr, "Img"};
};

TEST_F(FigureViewTest, PictureIsFittedToThePaneKeepingItsProportions)
{
    // QImage::save makes no folders, so IMG has to exist before the first picture is saved.
    m_config.writeFile("IMG/.keep", "");
    writePicture("wide.jpg", {1024, 256}, "JPG");
    writePicture("tall.bmp", {300, 900}, "BMP");
    writePicture("small.png", {40, 30}, "PNG");
    // The tighter side sets the scale: 1024 x 256 becomes 129 x 32.25, rounded to 32, and 40 x 30
    // becomes 129 x 96.75, rounded to 97.
    const struct
    {
        const char *path;
        QSize shown;
    } cases[] = {
        {"S:\\IMG\\wide.jpg", {129, 32}},
        {"S:\\IMG\\\\TALL.BMP", {32, 97}},    // doubled separator, other letter case
        {"S:\\IMG\\small.png", {129, 97}},   // small pictures grow to the pane too
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        m_view.setFileName(c.path);
        EXPECT_EQ(m_view.FileName(), c.path);
        EXPECT_EQ(m_view.shownPicture().size(), c.shown);
    }
}

TEST_F(FigureViewTest, EmptyNameMissingOrBrokenFilesLeaveThePaneEmpty)
{
    m_config.writeFile("IMG/.keep", "");
    writePicture("good.png", {200, 150}, "PNG");
    m_config.writeFile("IMG/broken.jpg", "\xff\xd8\xff\xe0 not a picture");
    m_config.writeFile("IMG/empty.bmp", "");
    // A bitmap header claiming 40000 x 40000 pixels: refused, never allocated.
    QByteArray huge("BM");
    huge += QByteArray::fromHex("36000000000000003600000028000000409c0000409c0000010018000000000000000000"
                                "130b0000130b00000000000000000000");
    m_config.writeFile("IMG/huge.bmp", huge);
    for (const char *path : {"", "S:\\IMG\\missing.png", "S:\\IMG\\broken.jpg", "S:\\IMG\\empty.bmp",
                             "S:\\IMG\\huge.bmp", "Q:\\IMG\\good.png"}) {
        SCOPED_TRACE(path);
        // A good picture goes in first, so an empty pane afterwards proves that the bad name
        // cleared it.
        m_view.setFileName("S:\\IMG\\good.png");
        ASSERT_FALSE(m_view.shownPicture().isNull());
        m_view.setFileName(path);
        EXPECT_TRUE(m_view.shownPicture().isNull());
        EXPECT_EQ(m_view.FileName(), path);
    }
}

TEST_F(FigureViewTest, ResizingFitsThePictureAgainAndMouseMovesAreReported)
{
    m_config.writeFile("IMG/.keep", "");
    writePicture("square.png", {400, 400}, "PNG");
    m_view.setFileName("S:\\IMG\\square.png");
    m_view.show();
    // The view is already visible, so the resize event arrives at once; the height decides, 50 /
    // 400 against 200 / 400.
    m_view.resize(200, 50);
    EXPECT_EQ(m_view.shownPicture().size(), QSize(50, 50));

    int moves = 0;
    QObject::connect(&m_view, &FigureView::MouseMove, [&] { ++moves; });
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), m_view.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_view, &move);
    EXPECT_EQ(moves, 1);
}

} // namespace
