/*
 * Lists the pictures the artwork tool makes, each with its file name, its purpose, a function that
 * paints it and the controls the program lays over it. checkOverlays then compares those controls
 * with the items noted while a picture was painted. The ledger is shared by all pictures and
 * starts empty with startLedger, so a picture has to be painted, with noting on, just before its
 * entry is checked.
 */
#include "Catalogue.h"

#include "ButtonFaces.h"
#include "Canvas.h"
#include "Layouts.h"
#include "Pictures.h"

#include <QStringList>

namespace art {

namespace {

using Kind = Overlay::Kind;

template <std::size_t N>
void addAll(std::vector<Overlay> &out, const QString &name, const std::array<QRect, N> &areas,
            Kind kind, int skip = -1)
{
    // Names keep the array index even when one place is skipped: skipping 2 of 4 gives (0), (1)
    // and (3). The default of -1 matches no index, so nothing is left out.
    for (std::size_t i = 0; i < N; ++i)
        if (int(i) != skip)
            out.push_back({QString("%1(%2)").arg(name).arg(i), areas[i], kind});
}

std::vector<Overlay> titleOverlays()
{
    using namespace layout::title;
    // Covers marks a label that must lie over a painted item, KeepFree a control under which no
    // text may be painted. Label8 is the one label here that is kept free.
    std::vector<Overlay> o{
        {"Label2", editors[0], Kind::Covers}, {"Label3", editors[1], Kind::Covers},
        {"Label4", editors[2], Kind::Covers}, {"Label1", monograph, Kind::Covers},
        {"Label8", dedication, Kind::KeepFree}, {"Label7", sponsor, Kind::Covers},
        {"Label5", foreword, Kind::Covers}, {"Label6", forewordAuthor, Kind::Covers},
        {"CmdT(1)", next, Kind::KeepFree}, {"CmdT(2)", exitButton, Kind::KeepFree}};
    return o;
}

std::vector<Overlay> coverOverlays()
{
    using namespace layout::cover;
    std::vector<Overlay> o{
        {"Label2", monograph, Kind::Covers}, {"Label22", contributorsHeading, Kind::Covers},
        {"Label5", forewordWords, Kind::Covers}, {"Label1", forewordAuthor, Kind::Covers},
        {"Label23", sponsor, Kind::Covers}, {"Image1", logo, Kind::KeepFree}};
    addAll(o, "editor", editors, Kind::Covers);
    // The contributor without a label is skipped, as an entry for it would demand a control that
    // is not there.
    addAll(o, "contributor", contributors, Kind::Covers, unlabelledContributor);
    addAll(o, "CmdT", buttons, Kind::KeepFree);
    return o;
}

std::vector<Overlay> indexOverlays()
{
    using namespace layout::index;
    // With KeepFree throughout, text painted under the tree, a button or an entry is reported as a
    // problem.
    std::vector<Overlay> o{{"tree lines", tree, Kind::KeepFree}};
    addAll(o, "CmdT", buttons, Kind::KeepFree);
    addAll(o, "entry", entries, Kind::KeepFree);
    return o;
}

std::vector<Overlay> readerOverlays()
{
    using namespace layout::reader;
    // The control numbers do not follow the layout order: buttons[0] is CmdT(3), buttons[1] is
    // CmdT(1). The pairs are therefore written out, since addAll would name the first one CmdT(0).
    return {{"alltext1", view, Kind::KeepFree},     {"Img", figure, Kind::KeepFree},
            {"CmdT(3)", buttons[0], Kind::KeepFree},  {"CmdT(1)", buttons[1], Kind::KeepFree},
            {"CmdT(2)", buttons[2], Kind::KeepFree},  {"CmdT(7)", buttons[3], Kind::KeepFree},
            {"CmdT(6)", buttons[4], Kind::KeepFree},  {"CmdT(5)", buttons[5], Kind::KeepFree},
            {"CmdT(10)", figureButtons[0], Kind::KeepFree},
            {"CmdT(4)", figureButtons[1], Kind::KeepFree}};
}

std::vector<Overlay> creditsOverlays()
{
    using namespace layout::credits;
    return {{"labels", labelBand, Kind::KeepFree}, {"CmdUscita", exitImage, Kind::KeepFree}};
}

PictureSpec button(const QString &file, const QString &purpose, QSize size, Symbol symbol)
{
    // Size and symbol are captured by value because the picture is painted after this function has
    // returned.
    return {file, purpose, [size, symbol] { return roundButton(size, symbol); }, {}};
}

}

std::vector<PictureSpec> catalogue()
{
    // Entries hold the painting functions without calling them, so building the list paints
    // nothing. The overlay lists, in contrast, are built right here.
    std::vector<PictureSpec> list{
        {"main.png", "title screen Main: full-window picture", titleScreen, titleOverlays()},
        {"cover.png", "cover Copertina: full-window picture", coverScreen, coverOverlays()},
        {"cover_logo.png", "cover Image1: society logo, placed at 10680,540", coverLogo, {}},
        {"index.png", "index screen Indice: full-window picture", indexScreen, indexOverlays()},
        {"viewer.png", "reader Viewer: background relief", readerBackground, readerOverlays()},
        {"credits.png", "credits frmAutori: full-window picture", creditsScreen, creditsOverlays()},
        {"pointer_pages.png", "pointer of the document links (pages), hot spot 1,1", pagesPointer, {}},
        {"pointer_folder.png", "pointer of the title links (folder), hot spot 1,1", folderPointer, {}},
        {"icon64.png", "window icon, 64 px", [] { return windowIcon(64); }, {}},
        {"icon32.png", "window icon, 32 px", [] { return windowIcon(32); }, {}},
        {"icon16.png", "desktop icon, 16 px", [] { return windowIcon(16); }, {}},
        {"icon48.png", "desktop icon, 48 px", [] { return windowIcon(48); }, {}},
        {"icon128.png", "desktop icon, 128 px", [] { return windowIcon(128); }, {}},
        {"icon256.png", "desktop icon, 256 px", [] { return windowIcon(256); }, {}},
        {"letterhead.png", "foreword Picture1: letterhead", letterhead, {}},
        {"signature.png", "foreword Picture2: signature", signature, {}},
        {"dedicatee.png", "Velsino Picture1: photograph", dedicateePhotograph, {}},
        {"developer_logo.png", "usage guide page 1 Image1: developer's logo", developerLogoPicture, {}},
        {"tests_background.png", "test menu TestBase: background", testMenuBackground, {}},
        button("button_exit.png", "exit button: credits CmdUscita, test menu CmdUscita, guide cmdT(10)", {49, 48}, Symbol::Door),
        button("guide_help.png", "usage guide cmdT(8): help", {45, 45}, Symbol::Help),
        button("guide_printer.png", "usage guide cmdT(9): print", {47, 46}, Symbol::Printer),
        button("guide_index.png", "usage guide cmdT(3): index", {45, 45}, Symbol::DigitOne),
        button("guide_back.png", "usage guide cmdT(1): previous", {45, 45}, Symbol::ChevronLeft),
        button("guide_next.png", "usage guide cmdT(2): next", {45, 45}, Symbol::ChevronRight),
        button("guide_zoom.png", "usage guide cmdT(4) and cmdT(0): zoom", {49, 49}, Symbol::Magnifier),
        button("guide_play.png", "usage guide cmdV(3): play", {49, 47}, Symbol::Play),
        button("guide_stop.png", "usage guide cmdV(2): stop", {49, 49}, Symbol::Stop),
        button("guide_last.png", "usage guide cmdV(4): last frame", {49, 49}, Symbol::LastFrame),
        button("guide_first.png", "usage guide cmdV(1): first frame", {49, 51}, Symbol::FirstFrame),
    };
    // The loop variable is copied into the lambda, so each button keeps its own number. Position 5
    // is the digit: in "Test 1" the letters take 0 to 3 and the space 4.
    for (int i = 1; i <= 6; ++i)
        list.push_back({QString("test_%1.png").arg(i), QString("test menu cmdTest(%1)").arg(i),
                        [i] { return textButton({177, 81}, QString("Test %1").arg(i), 5); }, {}});
    // A negative position means that no letter is underlined.
    list.push_back({"test_italiano.png", "test menu cmdTest(0), hidden", [] { return textButton({177, 81}, "Italiano", -1); }, {}});
    return list;
}

QStringList checkOverlays(const PictureSpec &entry)
{
    QStringList problems;
    // This refers to the live ledger, not a copy. If it is empty, KeepFree controls raise no
    // problem, while each Covers label is reported as lying over nothing.
    const std::vector<PaintedItem> &items = ledger();
    for (const Overlay &o : entry.overlays) {
        if (o.kind == Kind::KeepFree) {
            // Painted marks may lie under a control; text may not, and an overlap of a single
            // pixel is enough to report it. The three values are filled in together, so a percent
            // sign followed by a digit in the painted text is not replaced in turn.
            for (const PaintedItem &item : items)
                if (item.isText && item.area.intersects(o.area))
                    problems << QString("%1: text \"%2\" lies under %3").arg(entry.file, item.what, o.control);
            continue;
        }
        // A hot label is over its item when the item's centre lies in it; the item must not
        // stick out sideways, or a click on its end would miss.
        bool found = false;
        // The search does not stop at the first match, so several items centred in one label are
        // all checked for width.
        for (const PaintedItem &item : items) {
            if (!o.area.contains(item.area.center()))
                continue;
            found = true;
            // Two pixels of overhang are allowed on either side. For a label 50 wide at 100,
            // right() is 149, so an item may reach from 98 to 151. Height is not compared.
            if (item.area.left() < o.area.left() - 2 || item.area.right() > o.area.right() + 2)
                problems << QString("%1: \"%2\" is wider than %3").arg(entry.file, item.what, o.control);
        }
        if (!found)
            problems << QString("%1: %2 lies over no painted item").arg(entry.file, o.control);
    }
    // An empty list means that no problem was found, which is also the result for a picture
    // without overlays.
    return problems;
}

}
