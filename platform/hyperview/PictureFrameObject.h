#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// Draws an empty frame where a picture could not be drawn: only its size is
// stored, so a document full of absurd picture sizes costs no pixel memory.
class PictureFrameObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int kType = QTextFormat::UserObject + 17;
    static constexpr int kSizeProperty = QTextFormat::UserProperty + 17;

    // Registers the handler on a document (also on a clone made for printing).
    static void registerOn(QTextDocument *document);

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

private:
    using QObject::QObject;
};
