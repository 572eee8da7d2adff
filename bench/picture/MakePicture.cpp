// Writes a large JPEG picture with detail everywhere (gradients and a grid), for the picture
// control's benchmark: make_picture FILE WIDTH HEIGHT.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int width = QByteArray(argv[2]).toInt(), height = QByteArray(argv[3]).toInt();
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, ((x / 50 + y / 50) % 2) * 160);
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 3));
    for (int x = 0; x < width; x += 400)
        painter.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 400)
        painter.drawLine(0, y, width, y);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90) ? 0 : 1;
}
