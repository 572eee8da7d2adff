/*
 * Checks that LoadHvFile reports success as 0 and failure as 1, and that a value set for an
 * external object can be read back by object and parameter name.
 */
#include "platform/hyperview/HyperView.h"
#include "support/HyperSupport.h"
#include "tests/harness/TempConfig.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(HyperSupport, LoadHvFileLoadsOrFailsWithOne)
{
    TempConfig config;
    const QString file = config.writeFile("doc.rtf", "{\\rtf1 Loaded text.}");
    const struct
    {
        const char *name;
        QString fileName;
        int dataType;
        int result;
    } cases[] = {
        {"loads", file, 3, 0},
        {"no name", "", 3, 1},
        {"unknown data type", file, 1, 1},
        {"missing file", config.root() + "/none.rtf", 3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HyperView view;
        view.setWriteProtect(1);
        EXPECT_EQ(LoadHvFile(view, c.fileName, 0, c.dataType), c.result);
        // Protection ends at 0 after failures too, although it was set to 1 before the call.
        EXPECT_EQ(view.WriteProtect(), 0);
        EXPECT_EQ(view.document()->toPlainText().contains("Loaded text."), c.result == 0);
    }
}

TEST(HyperSupport, ExtObjValuesAreFiledUnderBothNames)
{
    HyperView view;
    EXPECT_EQ(SetExtObjValue(view, "obj", "width", "120"), 0);
    EXPECT_EQ(view.ExtObjParam(), "obj:width");
    QString value;
    EXPECT_EQ(GetExtObjValue(view, "obj", "width", value), 0);
    EXPECT_EQ(value, "120");
    // The variable still holds "120" from the read before, so an unknown name must overwrite it
    // with an empty string.
    GetExtObjValue(view, "obj", "height", value);
    EXPECT_EQ(value, "");
}

} // namespace
