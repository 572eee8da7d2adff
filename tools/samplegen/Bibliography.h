#pragma once

#include <QString>

// Writes one bibliography entry "B" & four digits & ".RTF" for every row of table
// Bibliografia, and beside every third entry its full-text PDF.
namespace Bibliography {
bool hasFullText(int number);
void write(const QString &descriptionFile, const QString &outDir);
}
