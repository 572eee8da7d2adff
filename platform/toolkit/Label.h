#pragma once

#include <QCursor>
#include <QLabel>

// A label as the forms use it: a caption, transparent or opaque, with or without a
// single-line border. The screens use labels as buttons (caption buttons) and as
// invisible hot areas over their pictures; both report Click and MouseMove.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent, const QString &name = {});

    void setPlace(double left, double top, double width, double height);   // twips
    void setCaption(const QString &caption) { setText(caption); }
    QString Caption() const { return text(); }

    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);          // 0 none, 1 single line
    void setBackStyle(int style);            // 0 transparent, 1 opaque
    void setAlignment(int alignment);        // 0 left, 1 right, 2 centre
    void setForeColor(const QColor &color);
    void setBackColor(const QColor &color);
    void setFontSpec(const QString &family, double points, bool bold = false, bool italic = false);
    void setMouseIcon(const QCursor &cursor) { setCursor(cursor); }

    // A click from code, as a test or a default button would make it.
    void click() { emit Click(); }

signals:
    void Click();
    void MouseMove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_borderStyle = 0;
    bool m_pressed = false;
};
