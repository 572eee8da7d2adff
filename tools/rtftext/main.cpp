// rtftext FILE [--time]: the plain text of an RTF document as the view reads it,
// a line holding only a form feed, then one line per hot spot: tag, tab, shown text.
#include "platform/hyperview/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // fonts and layout need a GUI application

    QString path;
    bool timing = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--time")
            timing = true;
        else
            path = arg;
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "usage: rtftext FILE [--time]\n");
        return 2;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rtftext: cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();

    QElapsedTimer timer;
    timer.start();
    const ReadDocument doc = RtfReader::read(bytes);
    const qint64 readMs = timer.elapsed();

    // Pictures and frames are object characters in the document; plain text has none.
    QByteArray out = doc.document->toPlainText().remove(QChar::ObjectReplacementCharacter).toUtf8();
    out += "\n\f\n";
    // From the document's text: a cursor placed at each hot spot would lay the document out up to it.
    const QString raw = doc.document->toRawText();
    for (const HotSpotRange &spot : doc.hotSpots)
        out += QByteArray::number(spot.tag) + '\t' + raw.mid(spot.start, spot.end - spot.start).toUtf8() + '\n';
    std::fwrite(out.constData(), 1, out.size(), stdout);

    if (timing) {
        timer.restart();
        doc.document->setTextWidth(900);
        const QSizeF size = doc.document->documentLayout()->documentSize();
        std::fprintf(stderr, "read %lld ms, layout %lld ms (%.0f px high)\n", readMs, timer.elapsed(), size.height());
    }
    return 0;
}
