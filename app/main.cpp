#include "startup/frmSfondo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MIRVA"));
    // The desktop entry's name: desktops tie the windows to it (their class is "MIRVA" too).
    QGuiApplication::setDesktopFileName(QStringLiteral("mirva"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/icon64.png")));
    frmSfondo::instance().show();
    return app.exec();
}
