#pragma once

#include <QString>

// Draws the edition's figures (diagrams, charts and plates) into a pictures folder,
// each under the file name that the content database gives it.
namespace Figures {
void write(const QString &outDir);
}
