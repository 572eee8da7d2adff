#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The panel that the parent shows at a point: the deepest widget there, or its panel.
const Panel *panelAt(const QWidget &parent, QPoint point)
{
    for (QWidget *w = parent.childAt(point); w; w = w->parentWidget())
        if (auto *panel = qobject_cast<Panel *>(w))
            return panel;
    return nullptr;
}

} // namespace

TEST(Panel, StackedPanelsShowTheOneBroughtToTheFront)
{
    QWidget parent;
    parent.resize(300, 200);
    Panel *pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new Panel(&parent, QStringLiteral("Pnl_%1").arg(i));
        pages[i]->setPlace(60, 300, 3000, 1500);
        auto *text = new Label(pages[i]);
        text->setPlace(150, 150, 600, 300);
    }
    EXPECT_EQ(pages[0]->geometry(), QRect(4, 20, 200, 100));
    // A point on a page's control and a point on its bare ground both belong to the front page.
    const QPoint onControl(4 + 15, 20 + 15), onGround(4 + 150, 20 + 80);
    const struct
    {
        const char *step;
        int page, position, front;
    } steps[] = {
        {"last made is in front", -1, 0, 2},
        {"first to the front", 0, 0, 0},
        {"second to the front", 1, 0, 1},
        {"front page to the back", 1, 1, 0},
        {"front page again to the front", 2, 0, 2},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        if (s.page >= 0)
            pages[s.page]->ZOrder(s.position);
        EXPECT_EQ(panelAt(parent, onControl), pages[s.front]);
        EXPECT_EQ(panelAt(parent, onGround), pages[s.front]);
    }
}
