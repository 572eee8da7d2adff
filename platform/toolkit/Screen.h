#pragma once

#include <QSize>

// The screen object: the whole display's size in twips and the program's mouse pointer.
namespace Screen {

constexpr int vbDefault = 0;
constexpr int vbHourglass = 11;

double Width();
double Height();

int MousePointer();
void setMousePointer(int pointer);   // 0 default arrow, 11 hourglass

void setSizeForTests(QSize pixels);  // an empty size goes back to the real screen

} // namespace Screen
