#pragma once

#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"

#include <vector>

class Label;
class Panel;
class QPushButton;

// The usage guide: five stacked pages that explain the reader's links and buttons and those
// of the picture and video windows, in English or Italian, with a page counter. Shown
// modally; every opening loads it afresh on page 1.
class frmGuida : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmGuida)
public:
    frmGuida();

    void CheckPulsanti();

    static constexpr int kPageCount = 5;

private:
    // Controls.
    Label *Label2 = nullptr;
    Label *Label19 = nullptr;
    Label *lblPagina = nullptr;
    Label *Label20 = nullptr;
    Label *lblPagine = nullptr;
    QPushButton *CmdUscita = nullptr;
    QPushButton *CmdIndietro = nullptr;
    QPushButton *CmdAvanti = nullptr;
    ControlArray<Panel> Pnl;

    // The index of the page in front, 0 to kPageCount - 1.
    short Pagina = 0;

    // Event handlers.
    void Form_Load() override;
    void CmdAvanti_Click();
    void CmdIndietro_Click();
    void CmdUscita_Click();

    // Helpers.
    void createHeader();
    void createPages();
    void createPageControls();
    void wireEvents();
    void setTexts(bool english);
    void showPage(int page);

    // The page labels whose text depends on the language, with their two texts.
    struct PageText
    {
        Label *label;
        QString english, italian;
        bool autoSize;
    };
    std::vector<PageText> m_pageTexts;
};
