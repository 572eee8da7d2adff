/*
 * Configures the movies index through its design alone; loading, link handling and zooming all
 * come from the base classes.
 */
#include "indexes/IndexVideo.h"

IndexVideo::IndexVideo()
    : FigureIndexWindow({
          .name = QStringLiteral("IndexVideo"),
          .title = QStringLiteral("Movies Index"),
          .document = QStringLiteral("IndexVideo.RTF"),
          .titleHeight = 375,
          .viewPlace = QRect(120, 540, 10215, 6615),
          .tablesIndex = false,
          .secondLookup = false,
      })
{
}
