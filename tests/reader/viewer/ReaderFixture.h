#pragma once

#include "tests/support/TempConfig.h"
#include "tests/support/UiHooks.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

class Form;
class HyperView;
class Label;

// Content drive S: in a private folder with DOC, IMG, BBL and MDB (the database a test
// names), the five folders set to S:\..., English texts and a screen of 1280 x 1024.
class ReaderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void useDatabase(const char *file);
    void writeFile(const QString &relativePath, const QByteArray &bytes);
    // A one-line document that names itself, with a hot spot for each tag.
    void writeDocument(const QString &name, const std::vector<int> &tags = {});
    void writePicture(const QString &name);

    TempConfig m_config;
    UiHooks m_hooks;
};

// Points drive S: at a content folder (the sample edition, for example) and reads the
// settings there.
void mapDrive(const TempConfig &config, const QString &folder);

Label *button(Form &form, int index);
HyperView *view(Form &form);
// The file name of the document the view last loaded ("" before any).
QString shownDocument(Form &form);
// A real mouse click on the hot spot of this tag (false when the document has none).
bool clickHotSpot(HyperView &view, int tag);
