/*
 * Sets up a raised, self-filling frame whose place among its siblings decides which page is seen.
 */
#include "platform/toolkit/Panel.h"

#include "platform/base/Place.h"

Panel::Panel(QWidget *parent, const QString &name) : QFrame(parent)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // A page behind another must not show through it.
    setAutoFillBackground(true);
}

void Panel::setPlace(double left, double top, double width, double height)
{
    Twips::place(*this, left, top, width, height);
}

void Panel::ZOrder(int position)
{
    // Any position but 0 sends the panel to the back.
    if (position == 0)
        raise();
    else
        lower();
}

void Panel::Refresh() { repaint(); }
