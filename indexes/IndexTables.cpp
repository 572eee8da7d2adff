#include "indexes/IndexTables.h"

IndexTables::IndexTables()
    : IndexWindow({
          .name = QStringLiteral("IndexTables"),
          .title = QStringLiteral("Tables Index"),
          .document = QStringLiteral("IndexTables.RTF"),
          .titleHeight = 375,
          .viewPlace = QRect(120, 540, 10215, 6615),
          .tablesIndex = true,
          .secondLookup = false,
      })
{
}

void IndexTables::ZoomImmagine(const QString &NOME) { zoom(NOME); }

// The hot-spot pointer is given back before the zoom window opens, not after it closes.
void IndexTables::followFigure(const QString &path)
{
    restoreHotPointer();
    ZoomImmagine(path);
}
