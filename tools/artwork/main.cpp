// Paints every picture of the edition into a folder (content/art/ in the repository), with
// the resource list that embeds them, the table of names and the list of pictures. With --debug it also writes
// each picture with its labels and controls outlined, as <name>-debug.png in /tmp.

#include "Canvas.h"
#include "Catalogue.h"
#include "Names.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

QImage withOverlays(const QImage &picture, const std::vector<art::Overlay> &overlays)
{
    // The conversion yields a separate image, so the picture that was saved stays free of
    // outlines.
    QImage debug = picture.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&debug);
    p.setFont(art::sans(9));
    for (const art::Overlay &o : overlays) {
        const QColor c = o.kind == art::Overlay::Covers ? QColor(230, 0, 0) : QColor(0, 120, 255);
        p.setPen(QPen(c, 1));
        p.setBrush(QColor(c.red(), c.green(), c.blue(), 40));
        // An outline drawn with a one-pixel pen extends one pixel beyond the rectangle's width and
        // height. Taking one off each keeps it on the area's own last pixels.
        p.drawRect(o.area.adjusted(0, 0, -1, -1));
        p.drawText(o.area.topLeft() + QPoint(2, 9), o.control);
    }
    return debug;
}

bool writeText(const QString &path, const QString &contents)
{
    // UTF-8 matters here because the names contain accented letters and a middle dot. An existing
    // file is replaced, and the destructor closes it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(contents.toUtf8());
    return true;
}

// Both vectors are matched by index, so sizes needs one entry per picture in the same order.
QString pictureList(const std::vector<art::PictureSpec> &pictures, const std::vector<QSize> &sizes)
{
    QString md = "# Pictures\n\nPainted by tools/artwork; embedded under :/art/.\n\n"
                 "| file | size | used by |\n|---|---|---|\n";
    for (std::size_t i = 0; i < pictures.size(); ++i)
        md += QString("| %1 | %2 x %3 | %4 |\n")
                  .arg(pictures[i].file).arg(sizes[i].width()).arg(sizes[i].height()).arg(pictures[i].purpose);
    return md;
}

// The file names carry no folder because the list is written next to the pictures, and resource
// paths are relative to the list itself.
QString resourceList(const std::vector<art::PictureSpec> &pictures)
{
    QString qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/art\">\n";
    for (const art::PictureSpec &entry : pictures)
        qrc += QString("    <file>%1</file>\n").arg(entry.file);
    return qrc + "  </qresource>\n</RCC>\n";
}

}

int main(int argc, char **argv)
{
    // Has to happen before the application object exists, since its constructor loads the platform
    // plugin. The offscreen one needs no display, and a value that is already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    // Taking the flag out first lets it stand before or after the folder, and leaves at most one
    // argument to accept.
    const bool debug = args.removeAll("--debug") > 0;
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith('-'))) {
        std::fprintf(stderr, "usage: artwork [--debug] [output folder]\n");
        return 2;
    }
    const QDir out(args.isEmpty() ? QString("content/art") : args.first());
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    const std::vector<art::PictureSpec> pictures = art::catalogue();
    QStringList problems;
    std::vector<QSize> sizes;
    // A picture that can't be saved ends the run at once, before the lists are written. Layout
    // problems are only collected, so the remaining pictures are still painted.
    for (const art::PictureSpec &entry : pictures) {
        const QImage picture = entry.paint();
        sizes.push_back(picture.size());
        problems += art::checkOverlays(entry);
        if (!picture.save(out.filePath(entry.file))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(entry.file)));
            return 1;
        }
        // Pictures without overlays get no debug copy. The name is changed on a copy, so
        // "cover.png" becomes "cover-debug.png" and the entry keeps its own.
        if (debug && !entry.overlays.empty())
            withOverlays(picture, entry.overlays)
                .save(QDir::temp().filePath(QString(entry.file).replace(".png", "-debug.png")));
        std::printf("%-24s %4d x %-4d\n", qPrintable(entry.file), picture.width(), picture.height());
    }
    // Runs after the loop because the picture list needs every measured size. The first failure
    // skips the remaining files.
    if (!writeText(out.filePath("art.qrc"), resourceList(pictures)) ||
        !writeText(out.filePath("NAMES.md"), namesMarkdown()) ||
        !writeText(out.filePath("PICTURES.md"), pictureList(pictures, sizes))) {
        std::fprintf(stderr, "cannot write the resource list, the names or the picture list\n");
        return 1;
    }
    for (const QString &problem : problems)
        std::fprintf(stderr, "layout: %s\n", qPrintable(problem));
    // Exit code 3 means the files were written but the layout check reported something; 1 is a
    // failed write and 2 is wrong usage.
    return problems.isEmpty() ? 0 : 3;
}
