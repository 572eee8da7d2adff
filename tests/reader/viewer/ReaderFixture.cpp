/*
 * Builds the content that the reader tests run on and drives the windows with synthetic mouse
 * events. ReaderTest generates small documents and pictures in a private folder and sets the path
 * globals directly, while SampleEditionTest maps drive S: to the sample edition and lets
 * LeggiOpzioni read the paths from a settings file. Both write the drive mapping before any S:
 * path is used and force a fixed screen size that TearDown clears again. The free functions find
 * controls by object name and send each press and release straight to the widget.
 */
#include "tests/reader/viewer/ReaderFixture.h"

#include "platform/hyperview/HyperView.h"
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

// Opening with WriteOnly truncates the file, so S: is the only drive left in it. A failed ASSERT
// leaves just this function, and the calling SetUp carries on.
void mapDrive(const TempConfig &config, const QString &folder)
{
    QFile drives(config.mirvaDir() + "/drives.ini");
    ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
    drives.write(QString("[Drives]\nS=%1\n").arg(folder).toUtf8());
}

void ReaderTest::SetUp()
{
    Screen::setSizeForTests(QSize(1280, 1024));
    mapDrive(m_config, m_config.root());
    // The folders must exist before useDatabase copies into MDB and before the pictures are saved
    // into IMG.
    for (const char *folder : {"DOC", "IMG", "BBL", "MDB"})
        QDir().mkpath(m_config.root() + "/" + folder);
    setEnglishLanguage();
    PathTesti = "S:\\DOC\\";
    // The database engine takes the folder as a Linux path; documents and pictures go
    // through the drive letter.
    PathMdb = m_config.root() + "/MDB/";
    PathImg = "S:\\IMG\\";
    PathVideo = "S:\\AVI\\";
    PathBiblio = "S:\\BBL\\";
    // This is a global, so an earlier test may have left it true.
    ChildMode = false;
    useDatabase(VIEWER_READER_DB);
    writeDocument("CONTENTS.RTF", {100, 101, 102, 103, 200, 201, 202, 203, 300, 301, 302, 11118});
    for (const char *chapter : {"C1.RTF", "C2.RTF", "C3.RTF", "J1.RTF"})
        writeDocument(chapter, {100, 101, 102, 103, 200, 201, 300});
    writePicture("P1.PNG");
    writePicture("P2.PNG");
    // Only the variant with the English letter exists; there is no plain MISSING.PNG, which forces
    // the language fallback.
    writePicture("MISSINGE.PNG");
}

void ReaderTest::TearDown() { Screen::setSizeForTests({}); }

void ReaderTest::useDatabase(const char *file)
{
    const QString target = m_config.root() + "/MDB/GAD.Mdb";
    // QFile::copy refuses to overwrite, so the old copy has to go first when a test switches
    // databases. Nothing to remove on the first call is fine.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(file), target)) << file;
}

void ReaderTest::writeFile(const QString &relativePath, const QByteArray &bytes)
{
    m_config.writeFile(relativePath, bytes);
}

// Each tag becomes a link field whose visible text carries the number: tag 100 is shown as
// "link100" and points to "100".
void ReaderTest::writeDocument(const QString &name, const std::vector<int> &tags)
{
    QByteArray rtf = "{\\rtf1\\ansi " + name.toLatin1() + "\\par ";
    for (int tag : tags)
        rtf += "{\\field{\\*\\fldinst HYPERLINK \"" + QByteArray::number(tag) + "\"}{\\fldrslt link"
               + QByteArray::number(tag) + "}} ";
    writeFile("DOC/" + name, rtf + "}");
}

void ReaderTest::writePicture(const QString &name)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(m_config.root() + "/IMG/" + name, "PNG"));
}

Label *button(Form &form, int index) { return form.findChild<Label *>(QStringLiteral("CmdT_%1").arg(index)); }

HyperView *view(Form &form) { return form.findChild<HyperView *>(QStringLiteral("alltext1")); }

// The form must have an alltext1 view, since the result of view() is used unchecked; describe
// tests for it first.
QString shownDocument(Form &form) { return QFileInfo(view(form)->FileName()).fileName(); }

bool clickHotSpot(HyperView &hyperView, int tag)
{
    // A window that the test's hooks hold instead of showing has no layout yet.
    if (!hyperView.window()->isVisible())
        hyperView.window()->show();
    // The first range with the tag is clicked. The result is also false if the computed point does
    // not map back to that tag, so a click never lands on a neighbouring link.
    for (const HotSpotRange &spot : hyperView.hotSpots()) {
        if (spot.tag != tag)
            continue;
        QTextCursor cursor(hyperView.document());
        cursor.setPosition((spot.start + spot.end) / 2);
        hyperView.setTextCursor(cursor);
        // Scrolling has to come before cursorRect, whose coordinates are relative to the visible
        // part of the document.
        hyperView.ensureCursorVisible();
        const QPoint at = hyperView.cursorRect(cursor).center();
        if (hyperView.tagAt(at) != tag)
            return false;
        QWidget *viewport = hyperView.viewport();
        const QPointF global = viewport->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
        QCoreApplication::sendEvent(viewport, &release);
        return true;
    }
    return false;
}

void SampleEditionTest::SetUp()
{
    Screen::setSizeForTests(QSize(1280, 1024));
    const QString edition = QStringLiteral(SAMPLE_EDITION_DIR);
    mapDrive(m_config, edition);
    // The database is opened exclusively, so each test has its own copy; settings values are
    // read to 24 characters, so the copy lies in a short folder.
    m_shortDir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/mvXXXXXX"));
    const QString mdb = m_shortDir->path() + "/MDB/";
    // The template makes a 13-character path and "/MDB/" adds 5, so the usual length is 18. A
    // longer value would be cut off when the settings are read.
    ASSERT_LE(mdb.size(), 24);
    ASSERT_TRUE(QDir().mkpath(mdb));
    ASSERT_TRUE(QFile::copy(edition + "/MDB/GAD.Mdb", mdb + "GAD.Mdb"));
    QFile ini(m_config.mirvaDir() + "/QOR10.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QString("[OPZIONI]\r\nPATHTESTI=S:\\DOC\\\r\nPATHMDB=%1\r\nPATHIMG=S:\\IMG\\\r\n"
                      "PATHVIDEO=S:\\AVI\\\r\nPATHBIBLIO=S:\\BBL\\\r\n")
                  .arg(mdb)
                  .toUtf8());
    // Closing flushes the buffered text to disk, so LeggiOpzioni reads the complete file.
    ini.close();
    LeggiOpzioni();
}

void SampleEditionTest::TearDown() { Screen::setSizeForTests({}); }

// Gives for example "Viewer L9999.RTF child", or just "Copertina" for a form without a document
// view. ChildMode is read at the time of the call, so call this while the window is open.
QString describe(Form &form)
{
    QString text = form.objectName();
    if (view(form))
        text += " " + shownDocument(form);
    if (form.objectName() == "Viewer" && ChildMode)
        text += " child";
    return text;
}

// sendEvent delivers at once, so the widget's own press and release handlers have run when this
// returns.
void clickWidget(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}
