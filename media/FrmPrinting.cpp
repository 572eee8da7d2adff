#include "media/FrmPrinting.h"

#include "platform/toolkit/Label.h"
#include "support/AppSupport.h"

FrmPrinting::FrmPrinting()
{
    setObjectName(QStringLiteral("FrmPrinting"));
    setDesignSize(4650, 1230, Frame::None);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setCaption(QStringLiteral("Form1"));
    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->setPlace(240, 390, 4170, 450);
    Label1->setAlignment(2);
    Label1->setFontSpec(QStringLiteral("Arial"), 12, true);
    Label1->setCaption(QStringLiteral("Label1"));
}

// The notice shows only while a print runs, which ends it; a close request changes nothing.
void FrmPrinting::Form_CloseRequest() {}

void FrmPrinting::Form_Load()
{
    CentraForm(*this);
    // Chosen at load, not in the constructor, so the text follows the language in force at that
    // moment.
    Label1->setCaption(isEnglish() ? QStringLiteral("Printing ...") : QStringLiteral("Stampa in Corso ..."));
}
