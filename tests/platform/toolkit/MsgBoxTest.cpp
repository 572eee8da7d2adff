/*
 * Opens real message boxes, clicks a button from a timer and checks the number that comes back,
 * along with the text and title shown.
 */
#include "platform/toolkit/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Clicks the button of the open message box whose text is given, once the box is up.
void clickWhenShown(const QString &buttonText, QString *seenText, QString *seenTitle)
{
    // MsgBox() blocks, so the click is queued beforehand and runs in the box's own loop.
    // buttonText must match a button, as nothing else closes the box.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *seenText = box->text();
        *seenTitle = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            if (b->text().remove('&') == buttonText)
                b->click();
    });
}

TEST(MsgBox, RealBoxesGiveTheOriginalAnswers)
{
    const struct
    {
        int style;
        const char *button;
        int answer;
    } cases[] = {
        {0, "OK", 1}, {16, "OK", 1}, {17, "OK", 1}, {17, "Cancel", 2}, {21, "Retry", 4}, {21, "Cancel", 2}, {64, "OK", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + c.button);
        QString text, title;
        clickWhenShown(c.button, &text, &title);
        // A lone carriage return between the lines must come out as a line feed.
        EXPECT_EQ(MsgBox(QStringLiteral("first line") + QChar(13) + QStringLiteral("second line"), c.style), c.answer);
        EXPECT_EQ(text, "first line\nsecond line");
        EXPECT_EQ(title, "MIRVA");
    }
}

TEST(MsgBox, ErrorTextHasOneBlankBeforeTheNumber)
{
    EXPECT_EQ(ErrorMessageText(3024, "Could not find file"), "Error n.  3024 - Could not find file");
}

} // namespace
