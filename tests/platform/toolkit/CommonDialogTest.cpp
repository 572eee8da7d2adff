#include "platform/toolkit/CommonDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The choices that the real printer dialog offers with these flags, as a user sees them with
// its options open: the texts of its visible controls. The dialog is then cancelled.
QStringList offeredChoices(long flags)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->text().remove('&').startsWith("Options >>"))
                b->click();
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(dialog))
                continue;
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                texts << b->text().remove('&');
            else if (auto *l = qobject_cast<QLabel *>(w))
                texts << l->text().remove('&');
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                texts << g->title().remove('&');
            else if (auto *c = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < c->count(); ++i)
                    texts << c->itemText(i);
        }
        dialog->reject();
    });
    CommonDialog dialog;
    CommonDialog::setPrinterHook({});
    dialog.Flags = flags;
    dialog.CancelError = false;
    dialog.ShowPrinter();
    return texts;
}

TEST(CommonDialog, OffersPageRangesAndSelectionOnlyWhereTheFlagsAllowThem)
{
    // "Pages from … to", "Pages", "Current Page", "Page Set:" and its odd or even pages.
    const QRegularExpression pages("\\bpages?\\b|^to$", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression selection("selection", QRegularExpression::CaseInsensitiveOption);
    const struct
    {
        long flags;
        bool pagesOffered, selectionOffered;
    } cases[] = {
        {0, true, true},
        {CommonDialog::PD_NOSELECTION, true, false},
        {CommonDialog::PD_NOPAGENUMS, false, true},
        {524300, false, false},   // what the program's prints ask for
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        const QStringList offered = offeredChoices(c.flags);
        ASSERT_TRUE(offered.contains("Copies:")) << "the options were not open";
        EXPECT_EQ(!offered.filter(pages).isEmpty(), c.pagesOffered) << offered.join(" | ").toStdString();
        EXPECT_EQ(!offered.filter(selection).isEmpty(), c.selectionOffered) << offered.join(" | ").toStdString();
    }
}

} // namespace
