/*
 * Only hands its settings to FigureIndexWindow: document, title and view place, with tablesIndex
 * and secondLookup off.
 */
#include "indexes/IndexAnim.h"

IndexAnim::IndexAnim()
    : FigureIndexWindow({
          .name = QStringLiteral("IndexAnim"),
          .title = QStringLiteral("3d Animations Index"),
          .document = QStringLiteral("IndexAnim.RTF"),
          .titleHeight = 375,
          .viewPlace = QRect(120, 540, 10215, 6615),
          .tablesIndex = false,
          .secondLookup = false,
      })
{
}
