/*
 * Collects one picture: control words fill in its kind and measures, while hex digits and binary
 * bytes are appended to the same data buffer up to the limit. Decoding is left to whoever takes
 * info() and data().
 */
#include "RtfPicture.h"

const RtfWordTable<RtfPicture::Word> &RtfPicture::words()
{
    using W = Word;
    static const RtfWordTable<Word> words = {
        {"pngblip", W::Png}, {"jpegblip", W::Jpeg}, {"dibitmap", W::Dib}, {"wbitmap", W::WBitmap},
        {"wmetafile", W::Wmf}, {"emfblip", W::Emf}, {"macpict", W::Undrawn}, {"pmmetafile", W::Undrawn},
        {"picw", W::Width}, {"pich", W::Height}, {"picwgoal", W::GoalWidth}, {"pichgoal", W::GoalHeight},
        {"picscalex", W::ScaleX}, {"picscaley", W::ScaleY}, {"wbmbitspixel", W::BitsPerPixel},
        {"wbmplanes", W::Planes}, {"wbmwidthbytes", W::WidthBytes},
    };
    return words;
}

void RtfPicture::controlWord(QByteArrayView word, bool hasParam, int param)
{
    const Word *w = words().find(word);
    if (!w)
        return;
    const int value = hasParam ? param : 0;
    switch (*w) {
    case Word::Png: m_info.kind = PictKind::Png; break;
    case Word::Jpeg: m_info.kind = PictKind::Jpeg; break;
    case Word::Dib: m_info.kind = PictKind::Dib; break;
    case Word::WBitmap: m_info.kind = PictKind::WBitmap; break;
    case Word::Wmf:
        m_info.kind = PictKind::Wmf;
        // Without a number the map mode is 8, not the 0 that the measures fall back to.
        m_info.mapMode = hasParam ? param : 8;
        break;
    case Word::Emf: m_info.kind = PictKind::Emf; break;
    case Word::Undrawn: m_info.kind = PictKind::Unknown; break;
    case Word::Width: m_info.picw = value; break;
    case Word::Height: m_info.pich = value; break;
    case Word::GoalWidth: m_info.picwgoal = value; break;
    case Word::GoalHeight: m_info.pichgoal = value; break;
    case Word::ScaleX: m_info.picscalex = value; break;
    case Word::ScaleY: m_info.picscaley = value; break;
    case Word::BitsPerPixel: m_info.wbmbitspixel = value; break;
    case Word::Planes: m_info.wbmplanes = value; break;
    case Word::WidthBytes: m_info.wbmwidthbytes = value; break;
    }
}

void RtfPicture::hexText(QByteArrayView text)
{
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        // The first digit of a pair waits in m_highNibble, also from one call to the next, so a
        // line break or the end of a run may split a pair: 4 and then a give 4 * 16 + 10 = 74.
        if (m_highNibble < 0) {
            m_highNibble = v;
        } else {
            // Past the limit pairs are still read but no longer stored.
            if (m_data.size() < m_maxBytes)
                m_data.append(char(m_highNibble * 16 + v));
            m_highNibble = -1;
        }
    }
}

void RtfPicture::binary(QByteArrayView bytes)
{
    // The inner max keeps the room left from going negative, which first() does not allow. A block
    // that is too long is cut to that room.
    m_data.append(bytes.first(std::min<qsizetype>(bytes.size(), std::max<qsizetype>(0, m_maxBytes - m_data.size()))));
}
