#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"
#include "support/ContentDatabase.h"

#include <QString>

class HyperView;
class Label;
class PictureControl;
class QScrollBar;

// The picture zoom window: one figure picture large, with a zoom bar, its caption document in
// a strip above it, its number within its series, buttons to the previous and next picture of
// the series, printing and exit. It holds its own connection to the content database from its
// load to its unload.
class frmImgZoom : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmImgZoom)
public:
    frmImgZoom();
    ~frmImgZoom() override;

    // NomeImmagine is the picture file's full path (the pictures folder and the file name).
    // Shows the window modally and returns when it closes; returns at once, the window loaded
    // and hidden, when the picture's key has no HotSpot row.
    void ApriForm(const QString &NomeImmagine);

private:
    // Controls.
    HyperView *alltext1 = nullptr;
    PictureControl *Picture1 = nullptr;
    QScrollBar *ZoomBar = nullptr;
    Label *CurrentImage = nullptr;
    Label *ShowZoom = nullptr;
    ControlArray<Label> cmdT;
    CommonDialog CommonDialog1;
    CaptionButtons m_hover{cmdT, {0, 1, 2, 3}};

    // State.
    ContentConnection m_connection;   // DbMonografia, rsHotSpot
    QString ImmPrecedente;
    QString ImmSuccessiva;
    QString Tag;   // the key of the neighbour that Previous or Next showed last, as text

    // Event handlers.
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove() override;
    void ZoomBar_Change();
    void ZoomBar_KeyDown(int KeyCode);
    void cmdT_Click(int Index);
    void cmdT_MouseMove(int Index);
    void Picture1_MouseDown();
    void Picture1_MouseMove();
    void CaricaDocumento(const QString &path, int dataType);

    // Helpers.
    void createControls();
    void wireEvents();
    bool seekRow(qint64 key);
    void takeNeighbours();
    void showNeighbour(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
