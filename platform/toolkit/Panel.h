#pragma once

#include <QFrame>

// A panel: an opaque container with a raised bevel; the controls placed on it are its
// children and move with it. Panels stacked at one place act as pages: the one brought to
// the front is the one shown, and it covers the others whole.
class Panel : public QFrame
{
    Q_OBJECT
public:
    explicit Panel(QWidget *parent, const QString &name = {});

    void setPlace(double left, double top, double width, double height);   // twips
    void ZOrder(int position = 0);   // 0 in front of its siblings, 1 behind them
    void Refresh();                  // repaints now, not at the next event
};
