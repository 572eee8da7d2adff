#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Picture buttons: round blue faces with one symbol each, and raised beige text faces.
namespace art {

enum class Symbol { Help, Door, Printer, DigitOne, ChevronLeft, ChevronRight, Magnifier,
                    Play, Stop, LastFrame, FirstFrame };

// A round blue button on a transparent ground, the symbol centred on it.
QImage roundButton(QSize size, Symbol symbol);

// A raised beige face reading the text in dark blue bold; the character at underlined (if
// not negative) is underlined, as a shortcut letter.
QImage textButton(QSize size, const QString &label, int underlined);

}
