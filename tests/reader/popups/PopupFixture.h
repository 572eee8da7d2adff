#pragma once

#include "platform/toolkit/Form.h"
#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

class HyperView;
class Label;

// A content drive S: in a private folder (S:\DOC\, S:\BBL\, S:\MDB\), English texts and a
// screen of 1280 x 1024 pixels unless a test sets another.
class PopupTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the drive's folder, e.g. "DOC/L1.RTF".
    void writeFile(const QString &relativePath, const QByteArray &bytes);
    QString drivePath(const QString &relativePath) const;   // the Linux path

    // An RTF document of so many numbered lines.
    static QByteArray lines(int count);

    // Inside a modal handler: shows the window as its modal display would, so the fit runs.
    static void showNow(Form &form);

    static HyperView *view(Form &form);
    static Label *button(Form &form, int index);

    TempConfig m_config;
    UiHooks m_hooks;
};
