/*
 * Outlines a window in dark grey, one pixel short in width and height because drawRect would
 * otherwise put the right and bottom lines outside.
 */
#include "reader/WindowFrame.h"

#include <QPainter>
#include <QWidget>

void paintThinBorder(QWidget &window)
{
    QPainter painter(&window);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(window.rect().adjusted(0, 0, -1, -1));
}
