#include "tests/harness/ModalWalk.h"

#include "platform/toolkit/Form.h"
#include "platform/toolkit/Program.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A guard against a walk that hangs, not a bound on its time: the sanitizers' build runs the
// same walk several times slower.
#ifdef MIRVA_SANITIZE
constexpr int kWalkLimitMs = 300000;
#else
constexpr int kWalkLimitMs = 60000;
#endif

} // namespace

size_t walkModalWindows(const std::vector<ModalStep> &steps, const std::function<void()> &start)
{
    Form::setModalHook({});   // real modal loops
    size_t next = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *top = qobject_cast<Form *>(QApplication::activeModalWidget());
        if (next >= steps.size() || !top || !top->isVisible() || top->objectName() != steps[next].window)
            return;
        // The step runs from its own timer event: one that opens a window over its own
        // runs a nested loop, in which the poll has to go on.
        const ModalStep *step = &steps[next++];
        QTimer::singleShot(0, top, [step, top] { Form::guard([&] { step->act(*top); }); });
    });
    poll.start();
    QTimer::singleShot(kWalkLimitMs, [] {
        ADD_FAILURE() << "the walk did not end";
        Form::guard([] { EndProgram(); });
    });
    start();
    return next;
}
