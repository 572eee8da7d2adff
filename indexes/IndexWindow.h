#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"
#include "reader/HotSpots.h"
#include "support/ContentDatabase.h"

#include <QRect>
#include <QString>

class HyperView;
class Label;

// What tells the four index windows apart.
struct IndexDesign
{
    QString name;            // the window's name
    QString title;           // caption of Label1
    QString document;        // index document in the documents folder
    double titleHeight;      // Label1, twips
    QRect viewPlace;         // alltext1: left, top, width, height in twips
    bool tablesIndex;        // groups looked up first; Back and Print shown on opening
    bool secondLookup;       // an unknown tag is tried once more as ten times it plus one
};

// One content index: an index document in a hypertext view whose hot spots are followed as
// in the reader, except that a chapter loads in this window (Back returns to the index
// document, there is no history), a figure opens the zoom window at once and the
// foreword's tag is looked up like any other. Holds its own connection to the content
// database while loaded; Exit closes it and never ends the program.
class IndexWindow : public Form
{
    Q_OBJECT
public:
    ~IndexWindow() override;

protected:
    explicit IndexWindow(IndexDesign design);

    // What an "I" link does with its picture path.
    virtual void followFigure(const QString &path) = 0;
    // The zoom window on a picture, the hourglass showing until it closes.
    void zoom(const QString &path);
    // The hot-spot pointer back at its value from before the link.
    void restoreHotPointer();


private:
    // Controls.
    Label *Label1 = nullptr;
    HyperView *alltext1 = nullptr;
    ControlArray<Label> CmdT;
    CommonDialog CommonDialog1;
    CaptionButtons m_hover{CmdT, {1, 2, 3, 4, 5, 6, 7, 10}};

    // State.
    const IndexDesign m_design;
    ContentConnection m_connection;   // DbMonografia, rsHotSpot, rsGruppiBiblio
    HotSpots m_hotSpots;

    // Event handlers.
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove() override;
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);
    void alltext1_Click();
    void alltext1_MouseMove();

    // Helpers.
    void createControls();
    void wireEvents();
    HotSpotTargets hotSpotTargets();
    void CaricaDocumento(const QString &path);
    void loadIndexDocument();
    void followChapter(const QString &name);
};

// An index whose figure links remember their picture (ImmagineCorrente) and then zoom it.
class FigureIndexWindow : public IndexWindow
{
    Q_OBJECT
public:
    // Opens ImmagineCorrente in the zoom window; returns when it closes.
    void ZoomImmagine();

protected:
    using IndexWindow::IndexWindow;

private:
    QString ImmagineCorrente;

    void followFigure(const QString &path) override;
};
