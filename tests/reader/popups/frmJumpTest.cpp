/*
 * Each test writes its RTF documents, registers a hook for the "frmJump" window and then calls
 * Apri, which loads a document and shows the pop-up modally. The hook gets the live form, clicks
 * or inspects it, and unloads it so that Apri can return. What the pop-up did is then read from
 * the shared m_hooks record of message boxes and modal windows. Hooks must therefore be registered
 * before Apri, and anything needed from the form has to be captured inside the hook.
 */
#include "tests/reader/popups/PopupFixture.h"

#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Label.h"
#include "reader/frmJump.h"
#include "support/AppSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Four links with the tags 1, -1, 11118 and 0, each with its own visible word, so a test can aim
// at a link by searching for its text.
const QByteArray kLinks = R"({\rtf1 Links: )"
                          R"({\field{\*\fldinst HYPERLINK "1"}{\fldrslt one}} )"
                          R"({\field{\*\fldinst HYPERLINK "-1"}{\fldrslt minus}} )"
                          R"({\field{\*\fldinst HYPERLINK "11118"}{\fldrslt foreword}} )"
                          R"({\field{\*\fldinst HYPERLINK "0"}{\fldrslt zero}}\par})";

// Finds the first occurrence of the text and sends a left press and release to its middle. The
// events go to the viewport because cursorRect gives viewport coordinates.
void clickText(HyperView &v, const QString &text)
{
    QTextCursor c = v.document()->find(text);
    // Setting a position drops the selection and leaves the cursor inside the word: a match from 7
    // to 10 gives 8, clear of both ends of the link.
    c.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
    const QPoint p = v.cursorRect(c).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, v.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, v.viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v.viewport(), &press);
    QApplication::sendEvent(v.viewport(), &release);
}

} // namespace

using frmJumpTest = PopupTest;

// The label test is stricter than the file lookup: a leading blank or lower-case letters still
// load the page but hide the label.
TEST_F(frmJumpTest, DedicationLabelOnlyForTheDedicateePageAsWritten)
{
    writeFile("DOC/L1131.RTF", lines(3));
    const struct
    {
        const char *jump;
        bool label;
    } cases[] = {{"L1131.RTF", true}, {" L1131.RTF", false}, {"l1131.rtf", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jump);
        // Expectations inside a hook that never runs cannot fail, so this flag proves that the
        // pop-up was really shown for the case.
        bool checked = false;
        m_hooks.onModal("frmJump", [&](Form &f) {
            showNow(f);
            // The document loads in every case: blanks removed, letter case ignored.
            EXPECT_TRUE(view(f)->isEnabled());
            Label *label = f.findChild<Label *>("lblVelsino");
            EXPECT_EQ(label->isVisibleTo(&f), c.label);
            EXPECT_EQ(label->y(), button(f, 1)->y());
            // The label sits on the row of button 1 and must end before that button starts, so the
            // two never overlap.
            EXPECT_LT(label->x() + label->width(), button(f, 1)->x());
            checked = true;
            f.Unload();
        });
        frmJump::instance().Apri(c.jump);
        EXPECT_TRUE(checked);
    }
}

TEST_F(frmJumpTest, DedicationLabelOpensTheDedicationOverThePopup)
{
    writeFile("DOC/L1131.RTF", lines(3));
    m_hooks.onModal("frmJump", [&](Form &f) {
        f.findChild<Label *>("lblVelsino")->click();
        EXPECT_FALSE(f.isUnloaded());
        f.Unload();
    });
    frmJump::instance().Apri("L1131.RTF");
    // The names are in order of showing. The pop-up was still loaded after the click, so Velsino
    // opened on top of it rather than in its place.
    EXPECT_EQ(m_hooks.modalShows(), (std::vector<QString>{"frmJump", "Velsino"}));
}

TEST_F(frmJumpTest, HotSpotsOnlyShowTheNoticeInEitherLanguage)
{
    writeFile("DOC/L1.RTF", kLinks);
    const struct
    {
        const char *letter;
        const char *notice;
    } languages[] = {{"E", "To consult links return to the monography."},
                     {"I", "Per consultare i riferimenti ipertestuali tornare alla monografia."}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.letter);
        LanguageLetter = language.letter;
        m_hooks.onModal("frmJump", [&](Form &f) {
            showNow(f);
            for (const char *link : {"one", "minus", "foreword", "zero"})
                clickText(*view(f), link);
            f.Unload();
        });
        // The box record keeps growing across both languages, so each pass looks only at what it
        // added: from index 0 in the first pass, from 3 in the second.
        const size_t before = m_hooks.boxes().size();
        frmJump::instance().Apri("L1.RTF");
        // Four links are clicked but three notices are expected, so one of the tags has to stay
        // silent.
        ASSERT_EQ(m_hooks.boxes().size() - before, 3u);
        for (size_t i = before; i < m_hooks.boxes().size(); ++i) {
            EXPECT_EQ(m_hooks.boxes()[i].text, language.notice);
            EXPECT_EQ(m_hooks.boxes()[i].style, 64);
        }
    }
    EXPECT_EQ(m_hooks.modalShows().size(), 2u);   // no window but the pop-up itself
}

TEST_F(frmJumpTest, TabSelectsTheNextHotSpot)
{
    writeFile("DOC/L1.RTF", kLinks);
    m_hooks.onModal("frmJump", [&](Form &f) {
        showNow(f);
        HyperView *v = view(f);
        for (const char *expected : {"one", "minus"}) {
            // The key goes to the view itself, not to its viewport as the mouse events do.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
            QApplication::sendEvent(v, &tab);
            EXPECT_EQ(v->textCursor().selectedText(), expected);
        }
        f.Unload();
    });
    frmJump::instance().Apri("L1.RTF");
    // Moving the selection with Tab must not follow the link, which would bring up the notice.
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(frmJumpTest, Command1ShowsTheDocumentHeight)
{
    writeFile("DOC/L1.RTF", lines(4));
    long height = 0;
    m_hooks.onModal("frmJump", [&](Form &f) {
        // Read while the form is loaded, since the comparison runs after Apri has returned.
        height = view(f)->DocHeight();
        f.findChild<QPushButton *>("Command1")->click();
        f.Unload();
    });
    frmJump::instance().Apri("L1.RTF");
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    // Rules out a match on "0", which an empty view could also produce.
    EXPECT_GT(height, 0);
    EXPECT_EQ(m_hooks.boxes()[0].text, QString::number(height));
    EXPECT_EQ(m_hooks.boxes()[0].style, 0);
}

TEST_F(frmJumpTest, MissingDocumentOpensAnEmptyDisabledWindow)
{
    m_hooks.onModal("frmJump", [&](Form &f) {
        showNow(f);
        EXPECT_FALSE(view(f)->isEnabled());
        EXPECT_TRUE(button(f, 0)->isVisibleTo(&f));
        EXPECT_TRUE(button(f, 1)->isVisibleTo(&f));
        // Button 0 has to close the window by itself, so this hook makes no Unload call of its
        // own.
        button(f, 0)->click();
        EXPECT_TRUE(f.isUnloaded());
    });
    frmJump::instance().Apri("NONE.RTF");
    EXPECT_TRUE(m_hooks.boxes().empty());
}
