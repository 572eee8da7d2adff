// rtfshot FILE OUT.png [WIDTH HEIGHT [SCROLL]]: a picture of the view showing an RTF document,
// for looking at how documents are drawn. SCROLL is the share (0 to 1) of the document to scroll down.
#include "platform/hyperview/HyperView.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: rtfshot FILE OUT.png [WIDTH HEIGHT [SCROLL]]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rtfshot: cannot read %s\n", argv[1]);
        return 1;
    }
    HyperView view;
    view.resize(argc > 4 ? std::atoi(argv[3]) : 900, argc > 4 ? std::atoi(argv[4]) : 700);
    view.setBackColor(QColor(255, 255, 240));
    view.show();
    view.loadRtf(file.readAll());
    app.processEvents();
    if (argc > 5) {
        QScrollBar *bar = view.verticalScrollBar();
        bar->setValue(int(bar->maximum() * std::atof(argv[5])));
    }
    if (!view.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "rtfshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
