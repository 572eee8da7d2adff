/*
 * Collects the parameters and the bytes of one picture. Control words fill m_info, while hex
 * digits and raw bytes both end up in m_data, which stops growing at m_maxBytes.
 */
#include "RtfPicture.h"

void RtfPicture::controlWord(QByteArrayView word, bool hasParam, int param)
{
    // A size or scale word without a number stores 0. The metafile word tests hasParam itself,
    // because its fallback is 8.
    const int value = hasParam ? param : 0;
    if (word == "pngblip")
        m_info.kind = PictKind::Png;
    else if (word == "jpegblip")
        m_info.kind = PictKind::Jpeg;
    else if (word == "dibitmap")
        m_info.kind = PictKind::Dib;
    else if (word == "wbitmap")
        m_info.kind = PictKind::WBitmap;
    else if (word == "wmetafile")
        m_info.kind = PictKind::Wmf, m_info.mapMode = hasParam ? param : 8;
    else if (word == "emfblip")
        m_info.kind = PictKind::Emf;
    else if (word == "macpict" || word == "pmmetafile")
        m_info.kind = PictKind::Unknown;
    else if (word == "picw")
        m_info.picw = value;
    else if (word == "pich")
        m_info.pich = value;
    else if (word == "picwgoal")
        m_info.picwgoal = value;
    else if (word == "pichgoal")
        m_info.pichgoal = value;
    else if (word == "picscalex")
        m_info.picscalex = value;
    else if (word == "picscaley")
        m_info.picscaley = value;
    else if (word == "wbmbitspixel")
        m_info.wbmbitspixel = value;
    else if (word == "wbmplanes")
        m_info.wbmplanes = value;
    else if (word == "wbmwidthbytes")
        m_info.wbmwidthbytes = value;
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
        // The first digit of a pair waits in m_highNibble, even across calls: "4" at the end of
        // one text and "a" at the start of the next give the byte 0x4A.
        if (m_highNibble < 0) {
            m_highNibble = v;
        } else {
            // Past the limit the digits are still paired, but the byte is dropped.
            if (m_data.size() < m_maxBytes)
                m_data.append(char(m_highNibble * 16 + v));
            m_highNibble = -1;
        }
    }
}

void RtfPicture::binary(QByteArrayView bytes)
{
    // With 98 of 100 bytes used, a block of 5 adds 2. The inner max keeps the count from going
    // negative.
    m_data.append(bytes.first(std::min<qsizetype>(bytes.size(), std::max<qsizetype>(0, m_maxBytes - m_data.size()))));
}
