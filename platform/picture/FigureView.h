#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The figure pane: shows the picture file it is given, fitted to the pane with its
// proportions kept and centred. FileName is a Windows path as the windows build it; ""
// empties the pane, and so does a file that is missing or cannot be decoded. Only the
// fitted picture is kept in memory, never the file's full-size image.
class FigureView : public QWidget
{
    Q_OBJECT
public:
    explicit FigureView(QWidget *parent, const QString &name = {});

    void setPlace(double left, double top, double width, double height);   // twips

    // What was last written, as written; the pane shows it when it could be read.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &path);

    // The picture as shown, empty when nothing shows.
    const QImage &shownPicture() const { return m_shown; }

    // Pictures whose decoded size would pass this many megabytes are not shown.
    static constexpr int kAllocationLimitMB = 128;

signals:
    void MouseMove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void decode();

    QString m_fileName;
    QImage m_shown;
};
