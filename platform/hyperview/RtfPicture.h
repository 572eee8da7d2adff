#pragma once

#include "RtfWordTable.h"
#include "picture/PictureDecoder.h"

#include <QByteArray>
#include <QByteArrayView>

// The \pict destination: collects the picture's parameters and its data,
// written as hex digits or as \bin bytes. Data beyond the size limit is dropped.
class RtfPicture
{
public:
    explicit RtfPicture(qsizetype maxBytes) : m_maxBytes(maxBytes) {}

    enum class Word : unsigned char {
        Png, Jpeg, Dib, WBitmap, Wmf, Emf, Undrawn, Width, Height, GoalWidth, GoalHeight, ScaleX, ScaleY,
        BitsPerPixel, Planes, WidthBytes,
    };
    static const RtfWordTable<Word> &words();

    void controlWord(QByteArrayView word, bool hasParam, int param);
    void hexText(QByteArrayView text);
    void binary(QByteArrayView bytes);

    const PictInfo &info() const { return m_info; }
    const QByteArray &data() const { return m_data; }

private:
    PictInfo m_info;
    QByteArray m_data;
    qsizetype m_maxBytes;
    int m_highNibble = -1;
};
