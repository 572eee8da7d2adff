/*
 * Prepares the surroundings of the figure tests and offers finders and mouse events for their
 * windows. SetUp fixes the screen, the language and the paths; the test then calls
 * useSampleEdition or useOwnPictures, which write to drives.ini where S: lies and copy a database
 * into the folder of PathMdb. The finders look controls up by object name and return null when
 * there is none.
 */
#include "tests/media/ZoomTestSupport.h"

#include "platform/hyperview/HyperView.h"
#include "platform/picture/PictureControl.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "support/AppSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

void ZoomTest::SetUp()
{
    Screen::setSizeForTests(QSize(1280, 1024));
    setEnglishLanguage();
    // The database goes through a plain Linux folder, pictures through the drive letter.
    m_content = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/mzXXXXXX"));
    // QFile::copy creates no folders, so this one must exist before copyDatabase runs.
    ASSERT_TRUE(QDir().mkpath(m_content->path() + "/MDB"));
    PathMdb = m_content->path() + "/MDB/";
    PathImg = "S:\\IMG\\";
}

// Only the screen size is put back; each SetUp sets the language and the paths anew.
void ZoomTest::TearDown() { Screen::setSizeForTests({}); }

void ZoomTest::copyDatabase(const QString &file)
{
    // QFile::copy does not overwrite, so a test can call just one of the two functions that bring
    // a database.
    ASSERT_TRUE(QFile::copy(file, PathMdb + "GAD.Mdb")) << file.toStdString();
}

void ZoomTest::useSampleEdition()
{
    QFile drives(m_config.mirvaDir() + "/drives.ini");
    ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
    drives.write("[Drives]\nS=" SAMPLE_EDITION_DIR "\n");
    copyDatabase(SAMPLE_EDITION_DIR "/MDB/GAD.Mdb");
}

void ZoomTest::useOwnPictures()
{
    QFile drives(m_config.mirvaDir() + "/drives.ini");
    ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
    drives.write(QString("[Drives]\nS=%1\n").arg(m_config.root()).toUtf8());
    ASSERT_TRUE(QDir().mkpath(m_config.root() + "/IMG"));
    copyDatabase(ZOOM_CASES_DB);
}

void ZoomTest::writePicture(const QString &name, QSize size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // The suffix chooses the format, so I0021.PNG is written as PNG and I0001.BMP as BMP.
    const QString format = QFileInfo(name).suffix().toUpper();
    ASSERT_TRUE(image.save(m_config.root() + "/IMG/" + name, format.toLatin1().constData())) << name.toStdString();
}

PictureControl *picture(Form &form) { return form.findChild<PictureControl *>(QStringLiteral("Picture1")); }
HyperView *caption(Form &form) { return form.findChild<HyperView *>(QStringLiteral("alltext1")); }
QScrollBar *zoomBar(Form &form) { return form.findChild<QScrollBar *>(QStringLiteral("ZoomBar")); }
Label *label(Form &form, const char *name) { return form.findChild<Label *>(QString::fromLatin1(name)); }
Label *cmdT(Form &form, int index) { return form.findChild<Label *>(QStringLiteral("cmdT_%1").arg(index)); }

QString captionDocument(Form &form) { return QFileInfo(caption(form)->FileName()).fileName(); }

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // As in Qt's own events, a release no longer lists its button as held, and a move has no
    // button of its own but lists the held ones. A move with NoButton is thus a hover, one with
    // RightButton a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
