/*
 * Tests whether the documents folder answers and asks the user what to do while it does not. A
 * folder without a match leads to the wrong-disc message; a RuntimeError leads to a message chosen
 * by its number. The drive dialog can change PathTesti between two rounds, so each round reads it
 * afresh.
 */
#include "support/CheckCD.h"

#include "platform/files/DirQuery.h"
#include "platform/base/RuntimeError.h"
#include "platform/toolkit/MsgBox.h"
#include "support/AppSupport.h"
#include "support/frmCD.h"

namespace {

constexpr int kErrDeviceUnavailable = 68;
constexpr int kErrDiskNotReady = 71;
constexpr int kErrPathNotFound = 76;

QString twoLines(const char *first, const char *second)
{
    return QString::fromUtf8(first) + QChar(13) + QString::fromUtf8(second);
}

} // namespace

QString wrongDiscMessage()
{
    return isEnglish() ? twoLines("The CD-Rom in the drive is not correct.", "Controll the support inserted and try again.")
                       : twoLines("Il CD-Rom presente nel lettore non è corretto. ",
                                  "Controllare il supporto inserito e riprovare.");
}

namespace {

QString missingDriveMessage()
{
    return isEnglish() ? twoLines("The unit indicated as the drive of the CD-ROM is not present.",
                                  "Indicate the correct CD-ROM unit and try again.")
                       : twoLines("L'unità indicata come lettore del CD-Rom non è presente.",
                                  "Indicare la corretta unità CD-Rom e riprovare.");
}

QString unavailableDriveMessage()
{
    return isEnglish() ? twoLines("The reading unit of the CD-ROM is not avaiable.",
                                  "Controll that the CD-ROM has been inserted and try again.")
                       : twoLines("L'unità di lettura del CD-Rom non è disponibile.",
                                  "Controllare che il CD-Rom sia stato inserito e riprovare.");
}

void showDriveDialog() { frmCD::instance().ShowModal(); }

// The test of the check: the documents folder is set and holds no ordinary file.
bool documentsMissing()
{
    // An unset folder counts as present, so CheckCD returns true at once, without a query or a
    // message.
    if (PathTesti.isEmpty())
        return false;
    return DirQuery::firstMatch(PathTesti).isEmpty();
}

} // namespace

bool CheckCD()
{
    for (;;) {
        try {
            // OK repeats the test at once, Cancel opens the drive dialog first; neither ends the
            // check, which returns false only from the catch below.
            while (documentsMissing()) {
                if (MsgBox(wrongDiscMessage(), 17) == MsgBoxAnswer::Cancel)
                    showDriveDialog();
            }
            return true;
        } catch (const RuntimeError &e) {
            // After errors 68, 71 and 76 the user may go on; any other number ends the check
            // without a message.
            switch (e.Number()) {
            case kErrDeviceUnavailable:
                if (MsgBox(missingDriveMessage(), 17) != MsgBoxAnswer::OK)
                    return false;
                break;
            case kErrPathNotFound:
            case kErrDiskNotReady:
                if (MsgBox(unavailableDriveMessage(), 21) != MsgBoxAnswer::Retry)
                    return false;
                break;
            default:
                return false;
            }
            // Reached only when the user chose to go on; after the dialog the outer loop starts
            // the test again.
            showDriveDialog();
        }
    }
}
