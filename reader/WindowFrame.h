#pragma once

class QWidget;

// The thin fixed border of the windows that have no title bar: a one-pixel line drawn
// inside the window's edge. Called from the window's paintEvent.
void paintThinBorder(QWidget &window);
