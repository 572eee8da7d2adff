/*
 * Gives each popup test a drive S: that maps to the cd folder under its private root, and points
 * the application's global paths at it. The helpers write documents there and find a popup's
 * controls by object name.
 */
#include "tests/reader/popups/PopupFixture.h"

#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "support/AppSupport.h"

#include <QCoreApplication>
#include <QFile>

void PopupTest::SetUp()
{
    Screen::setSizeForTests(QSize(1280, 1024));
    QFile drives(m_config.mirvaDir() + "/drives.ini");
    ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
    drives.write(QString("[Drives]\nS=%1/cd\n").arg(m_config.root()).toUtf8());
    drives.close();
    m_config.writeFile("cd/DOC/.keep", "");
    // Globals that TearDown leaves as they are; each SetUp writes them afresh.
    PathTesti = "S:\\DOC\\";
    PathBiblio = "S:\\BBL\\";
    PathMdb = "S:\\MDB\\";
    LanguageLetter = "E";
}

void PopupTest::TearDown() { Screen::setSizeForTests({}); }

void PopupTest::writeFile(const QString &relativePath, const QByteArray &bytes)
{
    m_config.writeFile("cd/" + relativePath, bytes);
}

QString PopupTest::drivePath(const QString &relativePath) const { return m_config.root() + "/cd/" + relativePath; }

QByteArray PopupTest::lines(int count)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 1; i <= count; ++i)
        rtf += "Line " + QByteArray::number(i) + "\\par ";
    return rtf + "}";
}

void PopupTest::showNow(Form &form)
{
    form.show();
    QCoreApplication::processEvents();
}

HyperView *PopupTest::view(Form &form) { return form.findChild<HyperView *>("alltext1"); }

Label *PopupTest::button(Form &form, int index) { return form.findChild<Label *>(QString("CmdT_%1").arg(index)); }
