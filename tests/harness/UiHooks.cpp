/*
 * Installs process-wide hooks that record message boxes and modal windows and answer them from
 * what the test has queued or registered. The hooks capture this object, so the destructor clears
 * them.
 */
#include "tests/harness/UiHooks.h"

#include "platform/toolkit/Form.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Program.h"

#include <gtest/gtest.h>

namespace {
constexpr size_t kMaxBoxes = 200;
} // namespace

UiHooks::UiHooks()
{
    ProgramEnd::setObserving(true);
    ProgramEnd::reset();
    setMsgBoxHook([this](const QString &text, int style) {
        // Recorded before it is answered, so boxes() also holds the one that exceeds the limit.
        m_boxes.push_back({text, style});
        // A test whose answers never satisfy the program would loop for ever: end it instead.
        if (m_boxes.size() > kMaxBoxes) {
            ADD_FAILURE() << "more than " << kMaxBoxes << " message boxes; last: " << text.toStdString();
            EndProgram();
        }
        if (m_answers.empty())
            return 1;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    Form::setModalHook([this](Form &form) {
        m_modalShows.push_back(form.objectName());
        // A handler stays registered after use and serves every later show of its window.
        auto it = m_handlers.find(form.objectName());
        if (it != m_handlers.end())
            it->second(form);
        else
            form.Unload();
        return true;
    });
}

UiHooks::~UiHooks()
{
    setMsgBoxHook({});
    Form::setModalHook({});
    ProgramEnd::reset();
}

// Replaces answers still left over from an earlier call.
void UiHooks::answerBoxes(std::vector<int> answers) { m_answers.assign(answers.begin(), answers.end()); }

void UiHooks::onModal(const QString &objectName, std::function<void(Form &)> handler)
{
    m_handlers[objectName] = std::move(handler);
}

bool UiHooks::programEnded() const { return ProgramEnd::ended(); }
