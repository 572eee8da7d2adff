/*
 * Shows a message box chosen by a style number and returns the number of the answer. MsgBox()
 * first checks for the program's end, then asks the hook, and opens a real box only if there is no
 * hook.
 */
#include "platform/toolkit/MsgBox.h"

#include "platform/toolkit/Program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MsgBoxHook g_hook;

QMessageBox::Icon iconFor(int style)
{
    // The style packs two choices: 21 is 16 + 5, so this mask gives 16, the stop icon, and the low
    // three bits give 5, Retry and Cancel.
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int showBox(const QString &text, int style)
{
    QMessageBox box(iconFor(style), kApplicationTitle, QString(text).replace(QChar('\r'), QChar('\n')),
                    QMessageBox::NoButton, QApplication::activeModalWidget());
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton *ok = nullptr, *cancel = nullptr, *retry = nullptr;
    switch (style & 0x7) {
    case 1:
        ok = box.addButton(QMessageBox::Ok);
        cancel = box.addButton(QMessageBox::Cancel);
        break;
    case 5:
        retry = box.addButton(QMessageBox::Retry);
        cancel = box.addButton(QMessageBox::Cancel);
        break;
    default:
        ok = box.addButton(QMessageBox::Ok);
        break;
    }
    // Only the Retry and Cancel box has no OK button; Retry is its default.
    box.setDefaultButton(ok ? ok : retry);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // Without the null test, a box closed with no button would match a button that was never
    // added.
    if (clicked && clicked == retry)
        return MsgBoxAnswer::Retry;
    if (clicked && clicked == ok)
        return MsgBoxAnswer::OK;
    if (clicked && clicked == cancel)
        return MsgBoxAnswer::Cancel;
    // Closed by the window manager: the box's escape answer.
    return cancel ? MsgBoxAnswer::Cancel : MsgBoxAnswer::OK;
}

} // namespace

int MsgBox(const QString &text, int style)
{
    if (ProgramEnd::ended())
        throw ProgramEnded{};
    if (g_hook)
        return g_hook(text, style);
    return showBox(text, style);
}

QString ErrorMessageText(int number, const QString &description)
{
    // Number 53 with "File not found" gives "Error n.  53 - File not found", with two blanks
    // before the number.
    return QStringLiteral("Error n. ") + QLatin1Char(' ') + QString::number(number) + QStringLiteral(" - ")
           + description;
}

void setMsgBoxHook(MsgBoxHook hook) { g_hook = std::move(hook); }
