#pragma once

#include <QImage>

// One function per picture of the edition. Full-window screens are in Screens.cpp, the
// smaller pictures (pointers, icons, pop-up parts, logos, backgrounds) in SmallPictures.cpp.
namespace art {

QImage titleScreen();
QImage coverScreen();
QImage indexScreen();
QImage readerBackground();
QImage creditsScreen();

QImage pagesPointer();
QImage folderPointer();
QImage windowIcon(int size);
QImage coverLogo();
QImage letterhead();
QImage signature();
QImage dedicateePhotograph();
QImage developerLogoPicture();
QImage testMenuBackground();

}
