/*
 * Pulls the embedded pictures out of sample RTF files with a small scanner, decodes each one and
 * checks the result. The scanner fills a PictInfo and the raw bytes, which go to decodePicture,
 * while displaySize works out the expected size from the same PictInfo. Each file also has a fixed
 * picture count, so a scan that finds nothing cannot pass unnoticed.
 */
#include "platform/hyperview/picture/PictureDecoder.h"
#include "tests/harness/SharedFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Embedded
{
    PictInfo info;
    QByteArray data;
};

// The \pict groups of an RTF file, read just far enough for these tests: control words of the
// group itself, hexadecimal data or \binN, nested destinations skipped.
std::vector<Embedded> picturesIn(const QByteArray &rtf)
{
    std::vector<Embedded> found;
    // The search resumes 5 bytes on, just past the control word rather than past the group, so a
    // picture nested in another group is still found.
    for (qsizetype start = rtf.indexOf("\\pict"); start >= 0; start = rtf.indexOf("\\pict", start + 5)) {
        const char next = start + 5 < rtf.size() ? rtf[start + 5] : ' ';
        if (std::isalpha(uchar(next)))
            continue; // \picprop, \pictN...
        Embedded e;
        QByteArray hex;
        // Counts braces opened since \pict, so the closing brace met at depth 0 is the picture
        // group's own and ends the scan.
        int depth = 0;
        qsizetype i = start + 5;
        while (i < rtf.size()) {
            const char c = rtf[i];
            if (c == '{') {
                ++depth;
                ++i;
            } else if (c == '}') {
                if (depth-- == 0)
                    break;
                ++i;
            } else if (c == '\\') {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                    ++j;
                const QByteArray word = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < rtf.size() && rtf[k] == '-')
                    ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                    ++k;
                // A word without digits yields 0, which is why a bare \wmetafile falls back to map
                // mode 1 below.
                const int value = rtf.mid(j, k - j).toInt();
                // One space after a control word belongs to the word. Skipping exactly one matters
                // for \bin, whose data starts right behind it.
                if (k < rtf.size() && rtf[k] == ' ')
                    ++k;
                // With neither letters nor digits this is a control symbol such as \*: at i = 10,
                // j and k are both 11, so i moves to 12, past the symbol.
                i = k == j && j == i + 1 ? j + 1 : k;
                if (depth > 0)
                    continue;
                // From here i already stands behind the word, so \bin takes its bytes from i and
                // then jumps over them; otherwise braces or backslashes in the binary data would
                // be parsed as RTF.
                PictInfo &p = e.info;
                if (word == "pngblip") p.kind = PictKind::Png;
                else if (word == "jpegblip") p.kind = PictKind::Jpeg;
                else if (word == "emfblip") p.kind = PictKind::Emf;
                else if (word == "dibitmap") p.kind = PictKind::Dib;
                else if (word == "wbitmap") p.kind = PictKind::WBitmap;
                else if (word == "wmetafile") { p.kind = PictKind::Wmf; p.mapMode = value ? value : 1; }
                else if (word == "picw") p.picw = value;
                else if (word == "pich") p.pich = value;
                else if (word == "picwgoal") p.picwgoal = value;
                else if (word == "pichgoal") p.pichgoal = value;
                else if (word == "picscalex") p.picscalex = value;
                else if (word == "picscaley") p.picscaley = value;
                else if (word == "wbmbitspixel") p.wbmbitspixel = value;
                else if (word == "wbmplanes") p.wbmplanes = value;
                else if (word == "wbmwidthbytes") p.wbmwidthbytes = value;
                else if (word == "bin") { e.data = rtf.mid(i, value); i += value; }
            } else {
                // Line breaks and spaces between the digits are dropped, as is everything inside
                // nested groups.
                if (depth == 0 && std::isxdigit(uchar(c)))
                    hex.append(c);
                ++i;
            }
        }
        // Data from \bin takes precedence; the collected digits are decoded only when there is
        // none.
        if (e.data.isEmpty())
            e.data = QByteArray::fromHex(hex);
        found.push_back(e);
    }
    return found;
}

// Gives an empty array when the file cannot be opened, which the test turns into a failure.
QByteArray corpusFile(const char *name)
{
    QFile file(QStringLiteral(MIRVA_SHARED_DIR "/corpus/rtf/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares with opaque white, so a transparent pixel counts as drawn. An image without pixels
// yields true.
bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xffffffff)
                return false;
    return true;
}

}

TEST(CorpusPictures, EveryPictureDrawsAtItsDisplaySize)
{
    MIRVA_REQUIRE_SHARED("corpus/rtf");
    struct FileCase { const char *file; size_t pictures; };
    const FileCase files[] = {
        {"rtfjs/wmf_source.rtf", 40},              // metafiles of all kinds
        {"rtfjs/wmf-and-emf_source.rtf", 4},       // enhanced metafiles beside their fallbacks
        {"tika/testRTFRegularImages.rtf", 4},      // JPEG and metafile
        {"rtfpipe/image_from_strings.rtf", 7},     // PNG, JPEG, metafile without \picw
        {"abiword/guadec-5.rtf", 11},              // PNG
        {"rtfpipe/Issue33.rtf", 5},
    };
    for (const FileCase &f : files) {
        SCOPED_TRACE(f.file);
        const QByteArray rtf = corpusFile(f.file);
        ASSERT_FALSE(rtf.isEmpty());
        const std::vector<Embedded> pictures = picturesIn(rtf);
        EXPECT_EQ(pictures.size(), f.pictures);
        for (size_t n = 0; n < pictures.size(); ++n) {
            SCOPED_TRACE("picture " + std::to_string(n));
            const Embedded &p = pictures[n];
            const QImage image = decodePicture(p.info, p.data);
            // A null image ends the whole test here, since the size and pixel checks after it
            // would mean nothing.
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), displaySize(p.info));
            EXPECT_FALSE(allWhite(image));
        }
    }
}
