#pragma once

#include "ReadDocument.h"

#include <QByteArrayView>
#include <QColor>
#include <QMap>
#include <QTextBrowser>

#include <memory>
#include <vector>

// The hypertext view: one RTF document shown read-only, with numbered hot spots.
// Members and events carry the names the windows use; lengths are twips
// (15 to a pixel). It knows QTextDocument and hot-spot ranges, not RTF: the reader hands it a
// ReadDocument.
class HyperView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HyperView(QWidget *parent = nullptr);
    ~HyperView() override;

    // Kept for the windows' save-and-restore around a load; the view is read-only at every value.
    int WriteProtect() const { return m_writeProtect; }
    void setWriteProtect(int value) { m_writeProtect = value; }
    int FontTableSize() const { return m_fontTableSize; }
    void setFontTableSize(int value) { m_fontTableSize = value; }

    // Empties the view; returns 0.
    int ClearAll();

    // The file that writing FileLoad loads, a path as the caller resolved it.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }
    int DataType() const { return m_dataType; }
    void setDataType(int type) { m_dataType = type; }

    // Writing 1 or 2 loads FileName (the document shows when the write returns); reading
    // gives 0 after a successful load. A file that cannot be read throws RuntimeError
    // (53 "File not found", 75 "Path/File access error") and leaves the view as it was.
    int FileLoad() const { return m_fileLoad; }
    void setFileLoad(int mode);

    // Loads a document from memory, as FileLoad does from the file.
    void loadRtf(QByteArrayView rtf);
    // Shows a read document in place of the current one, with its hot spots.
    void install(ReadDocument doc);

    // False clears the selection.
    bool Select() const { return textCursor().hasSelection(); }
    void setSelect(bool select);

    // Tag of the hot spot of the last click (0 when it was not on one); read in Click.
    long htag() const { return m_htag; }

    // Pointer over hot spots, in the window toolkit's codes: 0 the pointing hand, 11 the hourglass.
    int MouseHPointer() const { return m_mouseHPointer; }
    void setMouseHPointer(int pointer);

    // Text wraps at this width (twips); 0 wraps at the view's width.
    double WrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double twips);

    // Pop-up views show no scroll bars unless the text needs them.
    bool PopupOption() const { return m_popupOption; }
    void setPopupOption(bool popup);

    // Height of the laid-out document, twips.
    long DocHeight() const;

    int SelStart() const;
    void setSelStart(int start);
    long SelLength() const;
    void setSelLength(long length);

    // A named value store: writing ExtObjValue files it under the current ExtObjParam.
    QString ExtObjParam() const { return m_extObjParam; }
    void setExtObjParam(const QString &param) { m_extObjParam = param; }
    QString ExtObjValue() const { return m_extObjValues.value(m_extObjParam); }
    void setExtObjValue(const QString &value) { m_extObjValues.insert(m_extObjParam, value); }

    QColor BackColor() const;
    void setBackColor(const QColor &color);

    // Standard members, geometry in twips.
    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return isEnabled(); }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    const std::vector<HotSpotRange> &hotSpots() const { return m_hotSpots; }
    // Selects the next (or previous) hot spot after the cursor, wrapping; its tag, or 0 when there is none.
    long focusHotSpot(bool forward);
    // The tag of the hot spot at a point of the viewport, if there is one there.
    std::optional<int> tagAt(const QPoint &viewportPos) const;

signals:
    void Click();
    void KeyPress(int KeyAscii);
    void MouseMove(int Button, int Shift, float X, float Y);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    // Whether the document will need the vertical scroll bar, guessed before it is laid out.
    bool likelyTallerThanView(const QTextDocument &doc) const;
    void updateHotSpotCursor(const QPoint &viewportPos);
    void raiseClick(long tag);

    std::unique_ptr<QTextDocument> m_document;
    std::vector<HotSpotRange> m_hotSpots;
    QString m_fileName;
    int m_dataType = 3;
    int m_fileLoad = 0;
    int m_writeProtect = 0;
    int m_fontTableSize = 0;
    long m_htag = 0;
    int m_mouseHPointer = 0;
    double m_wrapWidth = 0;
    bool m_popupOption = false;
    QString m_extObjParam;
    QMap<QString, QString> m_extObjValues;
    QPoint m_pressPos;
    bool m_pressed = false;
};
