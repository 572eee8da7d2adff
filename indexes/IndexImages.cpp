/*
 * Configures the figures index through the design it hands to the base class; of the indexes here,
 * only this one sets secondLookup.
 */
#include "indexes/IndexImages.h"

IndexImages::IndexImages()
    : FigureIndexWindow({
          .name = QStringLiteral("IndexImages"),
          .title = QStringLiteral("Figures Index"),
          .document = QStringLiteral("IndexImages.RTF"),
          .titleHeight = 495,
          .viewPlace = QRect(120, 600, 10215, 6555),
          .tablesIndex = false,
          .secondLookup = true,
      })
{
}
