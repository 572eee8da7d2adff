#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"
#include "reader/HotSpots.h"
#include "support/ContentDatabase.h"

#include <QString>

#include <array>

class FigureView;
class HyperView;
class Label;
class PictureControl;

// The reader: one chapter at a time with a figure pane beside it, a history for Back and
// the reading order of Testi for Next. Shown modally as the main reader (the contents
// page; Exit ends the program) or through Apri as a child window on one document (Exit
// returns to the opener). It holds its own connection to the content database while loaded.
class Viewer : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(Viewer)
public:
    Viewer();
    ~Viewer() override;

    void ZoomImmagine();
    // Button rules after a move of the reading position.
    void CheckPulsanti();
    void CheckPulsantiNext();
    // Jump: a bare document name ("L1113.RTF"). Shows the reader as a child window on it;
    // returns when the reader closes.
    void Apri(const QString &Jump);

    // What the reader holds, for those who check it from outside.
    static constexpr int kHistorySlots = 200;
    int historyPos() const { return HistoryPos; }
    QString historyAt(int slot) const { return History.at(slot); }
    QString readingPosition() const;   // FileName of rsTesti's current row, "" when none

private:
    // Controls.
    HyperView *alltext1 = nullptr;
    FigureView *Img = nullptr;
    PictureControl *ImgPic = nullptr;   // hidden; used only by the figure's Print
    CommonDialog CommonDialog1;
    ControlArray<Label> CmdT;
    CaptionButtons m_hover{CmdT, {1, 2, 3, 4, 5, 6, 7, 10}};

    // State.
    std::array<QString, kHistorySlots + 1> History;   // slot 0 unused
    int HistoryPos = 1;
    int GoingBack = 0;
    ContentConnection m_connection;   // DbMonografia, rsTesti, rsHotSpot, rsGruppiBiblio, rsTest
    HotSpots m_hotSpots;

    // Event handlers.
    void Form_Load() override;
    void Form_Unload() override;
    void Form_CloseRequest() override;
    void Form_MouseMove() override;
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);
    void alltext1_Click();
    void alltext1_MouseMove();
    void Img_MouseMove();

    // Helpers.
    void createControls();
    void wireEvents();
    HotSpotTargets hotSpotTargets();
    Recordset &rsTesti() const;
    void CaricaDocumento(const QString &path);
    void resetHistory();
    void restartHistoryWhenFull();
    void goBack();
    void goNext();
    void reload(const QString &document);
    void followChapter(const QString &name);
    void showFigure(const QString &path);
    void setButtonVisible(int index, bool visible);
    void setReadingButtons(bool back, bool next, bool index);
};
