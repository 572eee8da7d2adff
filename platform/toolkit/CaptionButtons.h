#pragma once

#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Label.h"

#include <algorithm>
#include <vector>

class QWidget;

// One caption button of a window's design: its index, caption and place in twips.
struct CaptionButtonDesign
{
    int index;
    const char *caption;
    double left, top, width, height;
    bool visible = true;
    double points = 12;
};

// A window's caption buttons as the forms design them: transparent labels with a centred
// caption in "MS Sans Serif" bold, in the window-text colour, named "<arrayName>_<index>".
void createCaptionButtons(QWidget *window, const QString &arrayName, ControlArray<Label> &buttons,
                          const std::vector<CaptionButtonDesign> &designs);

// The hover marking of caption buttons. Each window names the indices it covers; the
// button under the mouse gets a single-line border, every other covered button none.
class CaptionButtons
{
public:
    CaptionButtons(const ControlArray<Label> &buttons, std::vector<int> coveredSet)
        : m_buttons(buttons), m_covered(std::move(coveredSet))
    {
        std::sort(m_covered.begin(), m_covered.end());
    }

    void EvidenziaPulsante(int index) const;
    void SpegniPulsanti() const;

private:
    const ControlArray<Label> &m_buttons;
    std::vector<int> m_covered;
};
