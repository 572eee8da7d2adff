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
    for (std::size_t i = 0; i < N; ++i)
        if (int(i) != skip)
            out.push_back({QString("%1(%2)").arg(name).arg(i), areas[i], kind});
}

std::vector<Overlay> titleOverlays()
{
    using namespace layout::title;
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
    addAll(o, "contributor", contributors, Kind::Covers, unlabelledContributor);
    addAll(o, "CmdT", buttons, Kind::KeepFree);
    return o;
}

std::vector<Overlay> indexOverlays()
{
    using namespace layout::index;
    std::vector<Overlay> o{{"tree lines", tree, Kind::KeepFree}};
    addAll(o, "CmdT", buttons, Kind::KeepFree);
    addAll(o, "entry", entries, Kind::KeepFree);
    return o;
}

std::vector<Overlay> readerOverlays()
{
    using namespace layout::reader;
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

PictureSpec button(const QString &file, QSize size, Symbol symbol)
{
    return {file, [size, symbol] { return roundButton(size, symbol); }, {}};
}

}

std::vector<PictureSpec> catalogue()
{
    std::vector<PictureSpec> list{
        {"main.png", titleScreen, titleOverlays()},
        {"cover.png", coverScreen, coverOverlays()},
        {"cover_logo.png", coverLogo, {}},
        {"index.png", indexScreen, indexOverlays()},
        {"viewer.png", readerBackground, readerOverlays()},
        {"credits.png", creditsScreen, creditsOverlays()},
        {"pointer_pages.png", pagesPointer, {}},
        {"pointer_folder.png", folderPointer, {}},
        {"icon64.png", [] { return windowIcon(64); }, {}},
        {"icon32.png", [] { return windowIcon(32); }, {}},
        {"letterhead.png", letterhead, {}},
        {"signature.png", signature, {}},
        {"dedicatee.png", dedicateePhotograph, {}},
        {"developer_logo.png", developerLogoPicture, {}},
        {"tests_background.png", testMenuBackground, {}},
        button("button_exit.png", {49, 48}, Symbol::Door),
        button("guide_help.png", {45, 45}, Symbol::Help),
        button("guide_printer.png", {47, 46}, Symbol::Printer),
        button("guide_index.png", {45, 45}, Symbol::DigitOne),
        button("guide_back.png", {45, 45}, Symbol::ChevronLeft),
        button("guide_next.png", {45, 45}, Symbol::ChevronRight),
        button("guide_zoom.png", {49, 49}, Symbol::Magnifier),
        button("guide_play.png", {49, 47}, Symbol::Play),
        button("guide_stop.png", {49, 49}, Symbol::Stop),
        button("guide_last.png", {49, 49}, Symbol::LastFrame),
        button("guide_first.png", {49, 51}, Symbol::FirstFrame),
    };
    for (int i = 1; i <= 6; ++i)
        list.push_back({QString("test_%1.png").arg(i),
                        [i] { return textButton({177, 81}, QString("Test %1").arg(i), 5); }, {}});
    list.push_back({"test_italiano.png", [] { return textButton({177, 81}, "Italiano", -1); }, {}});
    return list;
}

QStringList checkOverlays(const PictureSpec &spec)
{
    QStringList problems;
    const std::vector<PaintedItem> &items = ledger();
    for (const Overlay &o : spec.overlays) {
        if (o.kind == Kind::KeepFree) {
            for (const PaintedItem &item : items)
                if (item.isText && item.area.intersects(o.area))
                    problems << QString("%1: text \"%2\" lies under %3").arg(spec.file, item.what, o.control);
            continue;
        }
        // A hot label is over its item when the item's centre lies in it; the item must not
        // stick out sideways, or a click on its end would miss.
        bool found = false;
        for (const PaintedItem &item : items) {
            if (!o.area.contains(item.area.center()))
                continue;
            found = true;
            if (item.area.left() < o.area.left() - 2 || item.area.right() > o.area.right() + 2)
                problems << QString("%1: \"%2\" is wider than %3").arg(spec.file, item.what, o.control);
        }
        if (!found)
            problems << QString("%1: %2 lies over no painted item").arg(spec.file, o.control);
    }
    return problems;
}

}
