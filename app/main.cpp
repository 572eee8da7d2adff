/*
 * Sets the application's name and icon, shows the start window and runs Qt's event loop.
 */
#include "startup/frmSfondo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MIRVA"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/icon64.png")));
    frmSfondo::instance().show();
    return app.exec();
}
