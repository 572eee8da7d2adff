#pragma once

#include <QString>

#include <functional>

// Message boxes with the original's style numbers and answers, titled with the application
// title. Styles: 0 OK; 16 OK, stop icon; 17 OK and Cancel, stop icon; 21 Retry and Cancel,
// stop icon; 48 OK, exclamation; 64 OK, information. Answers: 1 OK, 2 Cancel, 4 Retry.
// A carriage return in the text starts a new line.
namespace MsgBoxAnswer {
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Retry = 4;
} // namespace MsgBoxAnswer

int MsgBox(const QString &text, int style = 0);

// The text of an unhandled run-time error: "Error n. ", the number with one leading blank,
// " - " and the description.
QString ErrorMessageText(int number, const QString &description);

// Tests answer message boxes through this hook; it receives the text and the style.
using MsgBoxHook = std::function<int(const QString &text, int style)>;
void setMsgBoxHook(MsgBoxHook hook);

inline const QString kApplicationTitle = QStringLiteral("MIRVA");
