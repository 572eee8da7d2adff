// Feeds arbitrary bytes to the RTF reader and lays the result out.
#include "platform/hyperview/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);   // fonts need a GUI application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ReadDocument doc = RtfReader::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    doc.document->setTextWidth(400);
    (void)doc.document->documentLayout()->documentSize();
    for (const HotSpotRange &spot : doc.hotSpots)
        (void)doc.hotSpotText(spot);
    return 0;
}
