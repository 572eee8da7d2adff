#pragma once

#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QEvent>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

class Form;
class HyperView;
class Label;
class PictureControl;
class QScrollBar;

// The picture folder S:\IMG\ and a private copy of a content database: the sample edition's,
// or the zoom window's own cases with pictures written by the test. English texts and a
// 1280 x 1024 screen.
class ZoomTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample edition's pictures and captions, with a copy of its database.
    void useSampleEdition();
    // Pictures written here, with the cases database.
    void useOwnPictures();
    void writePicture(const QString &name, QSize size, Qt::GlobalColor color = Qt::darkCyan);

    TempConfig m_config;
    UiHooks m_hooks;

private:
    void copyDatabase(const QString &file);
    std::unique_ptr<QTemporaryDir> m_content;
};

PictureControl *picture(Form &form);
HyperView *caption(Form &form);
QScrollBar *zoomBar(Form &form);
Label *label(Form &form, const char *name);
Label *cmdT(Form &form, int index);
// The file name of the caption document loaded into the strip, "" before any.
QString captionDocument(Form &form);
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton);
