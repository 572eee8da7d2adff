#pragma once

#include "platform/base/Twips.h"

#include <QWidget>

namespace Twips {

// Places a control as the forms give it: left, top, width and height in twips.
inline void place(QWidget &control, double left, double top, double width, double height)
{
    control.setGeometry(rect(left, top, width, height));
}

} // namespace Twips
