#pragma once

#include <QWidget>

// A line drawn on a window from (X1, Y1) to (X2, Y2), in twips of the window; it takes no
// mouse input, so the window under it sees the mouse as if the line were not there.
class LineControl : public QWidget
{
    Q_OBJECT
public:
    LineControl(QWidget *parent, const QString &name, double x1, double y1, double x2, double y2);

    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from, m_to;   // in the widget's own pixels
    QColor m_color = Qt::black;
};
