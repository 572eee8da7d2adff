#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"
#include "support/ContentDatabase.h"

#include <QString>

#include <array>

class HyperView;
class Label;

// The bibliography viewer: one entry given by its path, or the entries of a bibliography
// group paged with Back and Next; prints the entry and opens its full text beside it.
// It holds its own connection to the content database while it is loaded.
class frmBiblio : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmBiblio)
public:
    frmBiblio();
    ~frmBiblio() override;

    // Modo 1: NomeFile is the full path of one entry file. Any other Modo: NomeFile is a
    // group tag as text. Fills the viewer and shows it modally; returns when it is closed.
    void ApriForm(const QString &NomeFile, short Modo);

    // Back and Next from GroupCount and GroupPos.
    void CheckBottoni();

    // A group holds at most this many entries; further rows are not read.
    static constexpr int kGroupSlots = 50;

private:
    // Controls.
    HyperView *alltext1 = nullptr;
    ControlArray<Label> CmdT;
    CommonDialog CommonDialog1;
    CaptionButtons m_hover{CmdT, {0, 1, 2, 3, 4, 5}};

    // State.
    QString PdfFile;
    std::array<QString, kGroupSlots + 1> GroupFiles;   // slot 0 unused
    short GroupCount = 0;
    short GroupPos = 0;
    ContentConnection m_connection;   // DbMonografia, rsGruppiBiblio

    // Event handlers.
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove() override;
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);
    void alltext1_MouseMove();

    // Helpers.
    void createControls();
    void wireEvents();
    void readGroup(const QString &tag);
    void showEntry(const QString &path);
    void pageTo(short position);

protected:
};
