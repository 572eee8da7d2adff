#pragma once

#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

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

// The sample edition as the program's content: drive S: is the edition's folder and the
// settings file names its five folders, the database folder as a short Linux path to a
// copy of the edition's database.
class SampleEditionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TempConfig m_config;

private:
    std::unique_ptr<QTemporaryDir> m_shortDir;
};

// What a window shown modally holds: its name, its document, and "child" for a child reader.
QString describe(Form &form);
// A real left click in the middle of a widget.
void clickWidget(QWidget *widget);
