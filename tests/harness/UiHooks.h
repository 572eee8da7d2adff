#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <vector>

class Form;

// Answers the program's message boxes and modal windows from a test, and observes the end of
// the program instead of exiting. Everything is undone when the object goes.
class UiHooks
{
public:
    struct Box
    {
        QString text;
        int style;
    };

    UiHooks();
    ~UiHooks();

    // Answers for the next message boxes, in order; a box with no answer left gets OK (1).
    void answerBoxes(std::vector<int> answers);
    const std::vector<Box> &boxes() const { return m_boxes; }

    // What to do when the window of this object name is shown modally; the handler may click
    // its controls. A window with no handler is recorded and closed (unloaded) at once.
    void onModal(const QString &objectName, std::function<void(Form &)> handler);
    const std::vector<QString> &modalShows() const { return m_modalShows; }

    bool programEnded() const;

private:
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
    std::map<QString, std::function<void(Form &)>> m_handlers;
    std::vector<QString> m_modalShows;
};
