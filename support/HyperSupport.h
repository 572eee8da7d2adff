#pragma once

#include <QString>

class HyperView;
class QPrinter;
class QWidget;

// Routines over the view's library that the program offers; no window calls them.
int HvPrintStart(QWidget *window, QPrinter *printer);
int SetExtObjValue(HyperView &view, const QString &first, const QString &second, const QString &value);
int GetExtObjValue(HyperView &view, const QString &first, const QString &second, QString &value);
int LoadHvFile(HyperView &view, const QString &fileName, int replace, int dataType);
