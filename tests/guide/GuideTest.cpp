/*
 * Drives the guide window through its child widgets, found by object name, and checks texts,
 * paging, placement and closing. The fixture registers a handler with UiHooks and then shows the
 * guide modally, so the checks run inside that handler while the guide is open. The language comes
 * from the shared LanguageLetter, which a test sets before it obtains the guide instance. TearDown
 * puts the letter back to E for the tests that follow.
 */
#include "guide/frmGuida.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "support/AppSupport.h"
#include "tests/harness/UiHooks.h"

#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

QString text(Form &guide, const char *label) { return guide.findChild<Label *>(label)->Caption(); }
QPushButton *button(Form &guide, const char *name) { return guide.findChild<QPushButton *>(name); }
// isVisibleTo tells whether the button would show if the guide did, so the answer doesn't depend
// on the guide being on a real screen.
bool shown(Form &guide, const char *name) { return button(guide, name)->isVisibleTo(&guide); }

// The page that the guide shows: the panel in front at a point that no page puts a control on.
int frontPage(Form &guide)
{
    // The point is 7210 by 360 twips from the guide's corner, converted because childAt works in
    // pixels.
    const QPoint free(Twips::toPixels(60 + 7150), Twips::toPixels(300 + 60));
    // childAt gives the innermost widget at the point, so the loop climbs through the parents to
    // the nearest Panel. The number after the first four characters of its name is the page,
    // counted from 0. With no panel there, the result is -1, which matches no page.
    for (QWidget *w = guide.childAt(free); w; w = w->parentWidget())
        if (auto *panel = qobject_cast<Panel *>(w))
            return panel->objectName().mid(4).toInt();
    return -1;
}

// The texts expected in one language. The headings stand in page order and pair by index with
// kHeadingLabels. Comparison is exact, so a changed text in the guide needs the same change here.
struct Language
{
    const char *letter;
    const char *caption, *title, *pageWord, *of, *exit, *previous, *next;
    const char *headings[5];
};

const Language kEnglish = {"E", "How to use this CD Rom", "How to use this CD Rom", "Page n° ", "of", "Exit",
                           "Previous page", "Next Page",
                           {"General Commands", "Viewing the monography", "Viewing the references",
                            "Zooming function", "Playing function"}};
const Language kItalian = {"I", "Comandi per la consultazione del testo", "Guida all'uso del CD-ROM", "Pagina n° ",
                           "di", "Esci dalla Guida", "Pagina Precedente", "Pagina Successiva",
                           {"Comandi Generali", "Consulazione della monografia", "Consultazione della Bibliografia",
                            "Ingrandimento delle immagini", "Riproduzione Video_Clip"}};
const char *const kHeadingLabels[5] = {"Label1", "Label7", "Label22", "Label32", "Label33"};

class Guide : public ::testing::Test
{
protected:
    // A fixed screen size makes the centred position computable in the test of the openings.
    void SetUp() override { Screen::setSizeForTests(QSize(1280, 1024)); }
    void TearDown() override
    {
        Screen::setSizeForTests({});
        LanguageLetter = "E";
    }

    // Shows the guide modally; `inside` runs while it is shown.
    void open(const std::function<void(Form &)> &inside)
    {
        // The handler has to be registered first: ShowModal looks it up by object name, and a
        // window without one is unloaded at once.
        m_hooks.onModal("frmGuida", inside);
        frmGuida::instance().ShowModal();
    }

    UiHooks m_hooks;
};

// Pages count from 0 here but from 1 on the label: page 2 shows "3". The forward button is hidden
// on the last page, 4, and the back button on the first, 0.
void expectPage(Form &guide, int page)
{
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    EXPECT_EQ(text(guide, "lblPagina"), QString::number(page + 1));
    EXPECT_EQ(frontPage(guide), page);
    EXPECT_EQ(shown(guide, "CmdAvanti"), page < 4);
    EXPECT_EQ(shown(guide, "CmdIndietro"), page > 0);
}

} // namespace

TEST_F(Guide, PagesThroughAllFivePagesAndBackInBothLanguages)
{
    for (const Language *language : {&kEnglish, &kItalian}) {
        SCOPED_TRACE(language->letter);
        LanguageLetter = language->letter;
        // Shows that the handler was called; otherwise the checks inside it would be skipped and
        // the test would still pass.
        bool ran = false;
        open([&](Form &guide) {
            ran = true;
            EXPECT_EQ(guide.Caption(), QString::fromUtf8(language->caption));
            EXPECT_EQ(text(guide, "Label2"), QString::fromUtf8(language->title));
            EXPECT_EQ(text(guide, "Label19"), QString::fromUtf8(language->pageWord));
            EXPECT_EQ(text(guide, "Label20"), QString::fromUtf8(language->of));
            EXPECT_EQ(text(guide, "lblPagine"), "5");
            EXPECT_EQ(button(guide, "CmdUscita")->text(), QString::fromUtf8(language->exit));
            EXPECT_EQ(button(guide, "CmdIndietro")->text(), QString::fromUtf8(language->previous));
            EXPECT_EQ(button(guide, "CmdAvanti")->text(), QString::fromUtf8(language->next));
            // The headings of all five pages are read while the first is in front, since a label's
            // caption doesn't depend on visibility.
            for (int page = 0; page < 5; ++page)
                EXPECT_EQ(text(guide, kHeadingLabels[page]), QString::fromUtf8(language->headings[page]));

            // Checks before each click, so pages 0 to 3 are seen on the way forward; the way back
            // clicks first and sees 3 to 0.
            for (int page = 0; page < 4; ++page) {
                expectPage(guide, page);
                button(guide, "CmdAvanti")->click();
            }
            expectPage(guide, 4);
            for (int page = 3; page >= 0; --page) {
                button(guide, "CmdIndietro")->click();
                expectPage(guide, page);
            }
            button(guide, "CmdUscita")->click();
        });
        EXPECT_TRUE(ran);
        // The instance must be gone, so that the next language starts with a newly built guide.
        EXPECT_FALSE(DefaultInstance<frmGuida>::exists());
    }
}

TEST_F(Guide, EveryLetterButEGivesTheItalianTexts)
{
    // Both zoom bar labels carry this same text in Italian, so the table below marks it with a
    // null pointer. The two English texts differ in their final full stop and are spelled out.
    const QString italianZoomBar =
        "INGRANDIMENTO dell'immagine. Spostando il cursore a sinistra (\"click\" su freccia di sinistra) l'immagine "
        "viene ridotta. Spostando il cursore a destra (\"click\" su freccia di destra) l'immagine viene ingrandita.";
    const struct
    {
        const char *letter;
        const char *label9, *label26, *label27, *label6, *label28start;
    } cases[] = {
        {"E", "\"Text\"", "Enlarges/reduces the frame by clicking on the left/right arrow.",
         "Enlarges/reduces the frame by clicking on the left/right arrow", "Prints the current document", "You might"},
        {"I", "\"Testo\"", nullptr, nullptr, "Stampa", "La finestra utilizzata"},
        {" ", "\"Testo\"", nullptr, nullptr, "Stampa", "La finestra utilizzata"},
        {"e", "\"Testo\"", nullptr, nullptr, "Stampa", "La finestra utilizzata"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("letter '") + c.letter + "'");
        LanguageLetter = c.letter;
        // The texts are already set once the instance exists; no modal show is needed to read
        // them.
        frmGuida &guide = frmGuida::instance();
        EXPECT_EQ(text(guide, "Label9"), QString::fromUtf8(c.label9));
        EXPECT_EQ(text(guide, "Label26"), c.label26 ? QString::fromUtf8(c.label26) : italianZoomBar);
        EXPECT_EQ(text(guide, "Label27"), c.label27 ? QString::fromUtf8(c.label27) : italianZoomBar);
        EXPECT_EQ(text(guide, "Label6"), QString::fromUtf8(c.label6));
        EXPECT_TRUE(text(guide, "Label28").startsWith(QString::fromUtf8(c.label28start)));
        // The design texts stay in both languages.
        EXPECT_EQ(text(guide, "Label11"), "Fig. XX");
        EXPECT_EQ(text(guide, "Label13"), "VIDEO #");
        // Without this the next case would get the same guide, still with the texts of the
        // previous letter.
        guide.Unload();
    }
}

TEST_F(Guide, EveryOpeningStartsCentredOnPageOneWithTheNormalPointer)
{
    // The first opening is left on the fourth page, so a page number that outlived the window
    // would show in the second.
    open([](Form &guide) {
        for (int i = 0; i < 3; ++i)
            button(guide, "CmdAvanti")->click();
        expectPage(guide, 3);
        button(guide, "CmdUscita")->click();
    });
    // A busy pointer beforehand gives the check for the default pointer something to prove.
    Screen::setMousePointer(Screen::vbHourglass);
    open([](Form &guide) {
        expectPage(guide, 0);
        EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
        // Positions are in twips, 15 to the pixel. A guide 9000 twips wide would belong at (19200
        // - 9000) / 2 = 5100; the tolerance of 15 allows one pixel of rounding.
        EXPECT_NEAR(guide.Left(), (1280 * 15 - guide.Width()) / 2, 15);
        EXPECT_NEAR(guide.Top(), (1024 * 15 - guide.Height()) / 2, 15);
        guide.close();   // the title bar's close box
    });
    EXPECT_FALSE(DefaultInstance<frmGuida>::exists());
    EXPECT_EQ(m_hooks.modalShows().size(), 2u);
}

TEST_F(Guide, ThePicturedControlsOfPagesThreeAndFourAnswerNothing)
{
    open([](Form &guide) {
        button(guide, "CmdAvanti")->click();
        button(guide, "CmdAvanti")->click();
        // click() works on an enabled button even if its page is not in front.
        for (const char *name : {"Cmd_1", "Cmd_2", "Cmd_3", "Cmd_4"})
            button(guide, name)->click();
        for (const char *name : {"Zoombar", "HScroll1"}) {
            QScrollBar *bar = guide.findChild<QScrollBar *>(name);
            // One page step takes the bar from 6 to 16: it moves like a real scroll bar, while the
            // guide's page stays as it was.
            EXPECT_EQ(bar->value(), 6);
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            EXPECT_EQ(bar->value(), 16);
        }
        expectPage(guide, 2);
        EXPECT_FALSE(guide.isUnloaded());
        guide.Unload();
    });
    EXPECT_TRUE(m_hooks.boxes().empty());
    EXPECT_EQ(m_hooks.modalShows().size(), 1u);
}
