#include "platform/picture/PictureControl.h"

#include "tests/harness/TempConfig.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The zoom window's picture area, 769 x 409 pixels with its scroll bars, on drive S:.
class PictureControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile drives(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
        drives.write(QString("[Drives]\nS=%1\n").arg(m_config.root()).toUtf8());
        m_config.writeFile("IMG/.keep", "");
        m_control.setPlace(0, 1215, 11535, 6135);
        m_control.show();
    }

    // Four quadrants: red, green / blue, yellow.
    void writeQuadrants(const QString &name, QSize size) const
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        const int w = size.width() / 2, h = size.height() / 2;
        p.fillRect(0, 0, w, h, Qt::red);
        p.fillRect(w, 0, size.width() - w, h, Qt::green);
        p.fillRect(0, h, w, size.height() - h, Qt::blue);
        p.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
        p.end();
        ASSERT_TRUE(image.save(m_config.root() + "/IMG/" + name, "PNG"));
    }

    QColor shownAt(QPoint at) { return m_control.viewport()->grab().toImage().pixelColor(at); }

    TempConfig m_config;
    PictureControl m_control{nullptr, "Picture1"};
};

TEST_F(PictureControlTest, ZoomPaintsThePartInViewAndKeepsTheMiddleInPlace)
{
    writeQuadrants("q.png", {200, 100});
    m_control.setPictureFile("S:\\IMG\\Q.PNG");
    ASSERT_EQ(m_control.PictureWidth(), 200);
    const int vw = m_control.ViewWidth(), vh = m_control.ViewHeight();

    // At 1 the picture is smaller than the view and lies in its middle, with no scrolling.
    EXPECT_EQ(shownAt({vw / 2 - 50, vh / 2 - 25}), QColor(Qt::red));
    EXPECT_EQ(shownAt({vw / 2 + 50, vh / 2 + 25}), QColor(Qt::yellow));
    EXPECT_EQ(shownAt({5, 5}), shownAt({vw - 5, vh - 5}));   // background round it
    EXPECT_EQ(m_control.horizontalScrollBar()->maximum(), 0);

    // At 10 (2000 x 1000) the middle of the picture stays in the middle of the view.
    m_control.setZoomFactor(10);
    EXPECT_EQ(m_control.horizontalScrollBar()->maximum(), 2000 - m_control.ViewWidth());
    EXPECT_EQ(m_control.verticalScrollBar()->maximum(), 1000 - m_control.ViewHeight());
    EXPECT_NEAR(m_control.ScrollX() + m_control.ViewWidth() / 2, 1000, 1);
    EXPECT_NEAR(m_control.ScrollY() + m_control.ViewHeight() / 2, 500, 1);
    const int cx = m_control.ViewWidth() / 2, cy = m_control.ViewHeight() / 2;
    EXPECT_EQ(shownAt({cx - 20, cy - 20}), QColor(Qt::red));
    EXPECT_EQ(shownAt({cx + 20, cy + 20}), QColor(Qt::yellow));

    // Scrolled to the top left corner, the whole view is the red quadrant.
    m_control.setScrollX(0);
    m_control.setScrollY(0);
    EXPECT_EQ(shownAt({2, 2}), QColor(Qt::red));
    EXPECT_EQ(shownAt({m_control.ViewWidth() - 2, m_control.ViewHeight() - 2}), QColor(Qt::red));

    // Well below 1 the reduced copy is drawn, in the middle again.
    m_control.setZoomFactor(0.2f);
    EXPECT_EQ(shownAt({vw / 2 - 10, vh / 2 - 5}), QColor(Qt::red));
    EXPECT_EQ(shownAt({vw / 2 + 10, vh / 2 + 5}), QColor(Qt::yellow));
}

TEST_F(PictureControlTest, MissingBrokenOrOversizedPicturesShowNothing)
{
    m_config.writeFile("IMG/broken.jpg", "not a picture");
    // A BMP header that claims 20000 x 20000 pixels at 24 bits: past the allocation limit.
    QByteArray bmp(54, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xff);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 20000);
    put32(22, 20000);
    bmp[26] = 1;
    bmp[28] = 24;
    m_config.writeFile("IMG/huge.bmp", bmp);
    writeQuadrants("q.png", {40, 20});
    for (const char *path : {"S:\\IMG\\gone.png", "S:\\IMG\\broken.jpg", "S:\\IMG\\huge.bmp", "X:\\IMG\\q.png", ""}) {
        SCOPED_TRACE(path);
        m_control.setPictureFile("S:\\IMG\\q.png");
        ASSERT_TRUE(m_control.hasPicture());
        m_control.setPictureFile(path);
        EXPECT_EQ(m_control.PictureFile(), path);
        EXPECT_FALSE(m_control.hasPicture());
        EXPECT_EQ(m_control.PictureWidth(), 0);
        EXPECT_EQ(m_control.horizontalScrollBar()->maximum(), 0);
        m_control.viewport()->grab();   // paints without a picture
    }
}

TEST_F(PictureControlTest, PrintPlacesAndScalesThePictureInPrintDots)
{
    writeQuadrants("q.png", {100, 50});
    m_control.setPictureFile("S:\\IMG\\q.png");
    // A page of 1200 dots per inch: one print dot (1/600 inch) is two page dots.
    QImage page(1000, 600, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(1200 / 0.0254));
    page.setDotsPerMeterY(qRound(1200 / 0.0254));
    page.fill(Qt::white);
    m_control.setPrintLeft(120);
    m_control.setPrintTop(60);
    m_control.setPrintScaleX(3);
    m_control.setPrintScaleY(2);
    QPainter painter(&page);
    m_control.setPrintHdc(&painter);
    painter.end();
    // Placed at (240, 120), 100 x 50 pixels printed as 600 x 200 page dots.
    EXPECT_EQ(page.pixelColor(238, 118), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(242, 122), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(240 + 598, 120 + 198), QColor(Qt::yellow));
    EXPECT_EQ(page.pixelColor(240 + 602, 120 + 100), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(240 + 300, 120 + 202), QColor(Qt::white));
}

} // namespace
