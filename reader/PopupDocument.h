#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"

#include <QColor>
#include <QString>

class HyperView;
class Label;

// What sets one pop-up document window apart from the others: its design sizes and colours.
struct PopupDesign
{
    const char *name;               // the window's object name
    double width, height;           // outer, twips
    QColor backColor;
    double viewLeft, viewTop, viewWidth, viewHeight;
    QColor pageColor;               // the background of the view's page
    double printLeft, printTop;     // CmdT(1)
    double exitLeft, exitTop;       // CmdT(0)
    bool printVisible;
};

// A small modal window showing one document of the documents folder: the view alltext1 and
// the caption buttons Exit (CmdT 0) and Print (CmdT 1). Hot spots are not followed: a click
// on one only tells the user that links are followed from the reader. The derived windows
// add their own controls and their fit on resizing.
class PopupDocument : public Form
{
    Q_OBJECT
public:
    // The notice a hot-spot click shows, in the present language.
    static QString linkNotice();

protected:
    explicit PopupDocument(const PopupDesign &design);

    // Loads PathTesti & "\" & name (blanks removed) as the pop-up windows load documents.
    void loadDocument(const QString &name);

    // What each window does on every Resize: its fit, or only the centring.
    virtual void fitWindow() = 0;
    // Sets the window's outer height. A change raises Resize at once, so the fit runs again,
    // whole, inside this call, and the caller's run then goes on with its own steps.
    void setFormHeight(double height);

    // Twips geometry of the child controls.
    static double topOf(const QWidget &control);
    static double heightOf(const QWidget &control);
    static void setTopOf(QWidget &control, double top);
    // Exit and Print always move together.
    void setCaptionButtonsTop(double top);
    static void makeOpaque(Label &label, const QColor &color);

    // Controls shared by the three windows.
    HyperView *alltext1 = nullptr;
    ControlArray<Label> CmdT;
    CommonDialog CommonDialog1;
    CaptionButtons m_hover{CmdT, {0, 1}};

    // Event handlers shared by the three windows.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseMove() override;
    void alltext1_Click();
    void alltext1_KeyPress(int KeyAscii);
    void alltext1_MouseMove();
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);
    // Shows the view's DocHeight (frmJump and foreword).
    void Command1_Click();


private:
    void createControls(const PopupDesign &design);
    void wireEvents();

    bool m_settingHeight = false;
};
