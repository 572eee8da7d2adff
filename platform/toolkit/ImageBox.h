#pragma once

#include <QPixmap>
#include <QWidget>

// An image control: shows a picture at its place, stretched to the control when Stretch
// is on, otherwise at its own size from the top left. It takes no events of its own.
class ImageBox : public QWidget
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent, const QString &name = {});

    void setPlace(double left, double top, double width, double height);   // twips
    void setPicture(const QPixmap &picture);
    void setStretch(bool stretch);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

signals:
    void Click();
    void MouseMove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_stretch = false;
    int m_borderStyle = 0;
};
