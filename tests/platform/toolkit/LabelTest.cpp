/*
 * Renders two labels side by side on a blue parent and compares one pixel of each. Both are given
 * red as back colour, so the back style alone decides whether red or the parent's blue shows.
 */
#include "platform/toolkit/Label.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Label, BackStyleChoosesBetweenItsOwnColourAndWhatLiesBelow)
{
    QWidget parent;
    parent.resize(100, 40);
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, Qt::blue);
    parent.setPalette(p);
    Label opaque(&parent), transparent(&parent);
    opaque.setGeometry(0, 0, 50, 40);
    transparent.setGeometry(50, 0, 50, 40);
    opaque.setBackColor(Qt::red);
    opaque.setBackStyle(1);
    transparent.setBackColor(Qt::red);
    transparent.setBackStyle(0);
    const QImage shot = parent.grab().toImage();
    // The labels cover x 0 to 49 and 50 to 99; these points lie at their centres, away from the
    // edges.
    EXPECT_EQ(QColor(shot.pixel(25, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(75, 20)), QColor(Qt::blue));
}

} // namespace
