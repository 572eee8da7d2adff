#pragma once

#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Label.h"

#include <algorithm>
#include <vector>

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
