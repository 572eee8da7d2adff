#pragma once

#include "platform/database/DataSource.h"
#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"
#include "support/ContentDatabase.h"

#include <QString>
#include <QStringList>

class BoundList;
class Label;
class QLineEdit;

// The bibliography search: the descriptions of table Bibliografia in a list, narrowed by a
// search over them (several texts separated by commas), and the selected entry opened in
// the bibliography viewer. Holds its own connection to the content database while loaded,
// beside the one of its data source; Exit closes it.
class IndexBbl : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(IndexBbl)
public:
    IndexBbl();
    ~IndexBbl() override;

    // Opens the selected entry ("B", the last three characters of its Nome as a number of
    // four digits, ".RTF") in the bibliography viewer; nothing when no row is selected.
    void Apribbl();
    // Lists the entries whose description holds any of the search box's terms; an empty
    // box lists them all. A pattern that the engine rejects shows "Invalid search string.".
    void search();

    // The terms of a search text: every comma ends one, blanks belong to the terms, and a
    // text of blanks alone has none.
    static QStringList searchTerms(const QString &text);
    // The entry file of a bound value, without the folder.
    static QString entryFileName(const QString &Nome);

private:
    // Controls.
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    Label *Label3 = nullptr;
    BoundList *DBList1 = nullptr;
    Label *Label4 = nullptr;
    Label *TitoloIntero = nullptr;
    ControlArray<Label> CmdT;
    DataSource Data1;
    CaptionButtons m_hover{CmdT, {1, 2, 3, 4, 5, 6, 7, 10}};

    // State.
    ContentConnection m_connection;   // DbMonografia, rsHotSpot

    // Event handlers.
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove() override;
    void Text1_KeyPress(int KeyAscii);
    void DBList1_Click();
    void DBList1_DblClick();
    void DBList1_KeyPress(int KeyAscii);
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);

    // Helpers.
    void createControls();
    void createButtons();
    void wireEvents();

protected:
};
