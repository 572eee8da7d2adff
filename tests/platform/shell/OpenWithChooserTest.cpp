/*
 * Drives the real chooser window as a user would: opens it for a file of unknown type, picks the
 * fake viewer in the list, presses Open and reads back the arguments the viewer recorded. The file
 * name holds blanks, quotes and a semicolon, so splitting or shell quoting would show up as a
 * different count or text.
 */
#include "FakeDesktop.h"

#include "platform/shell/OpenWithChooser.h"
#include "tests/harness/TempConfig.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(OpenWithChooser, ShowsWithoutBlockingAndLaunchesTheChosenProgramWithOneArgument)
{
    TempConfig config;
    const QString file = config.writeFile("my \"notes\"; v2.mirvaunknown", QByteArray("\x00\x01", 2));
    FakeDesktop::forgetArguments();

    // The pointer turns null if the chooser deletes itself on closing, which the last check allows
    // for.
    QPointer<OpenWithChooser> chooser = OpenWithChooser::open(file);
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowModality(), Qt::ApplicationModal);

    auto *list = chooser->findChild<QListWidget *>();
    ASSERT_TRUE(list);
    const QList<QListWidgetItem *> viewer = list->findItems(FakeDesktop::kViewerName, Qt::MatchExactly);
    ASSERT_EQ(viewer.size(), 1);
    list->setCurrentItem(viewer[0]);
    QPushButton *openButton = nullptr;
    for (QPushButton *button : chooser->findChildren<QPushButton *>()) {
        if (button->text() == "Open")
            openButton = button;
    }
    ASSERT_TRUE(openButton);
    openButton->click();

    EXPECT_EQ(FakeDesktop::recordedArguments(FakeDesktop::kViewerId), "1\n[" + file + "]\n");
    EXPECT_TRUE(!chooser || !chooser->isVisible());
}

} // namespace
