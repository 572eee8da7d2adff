#include "platform/toolkit/CaptionButtons.h"

void CaptionButtons::EvidenziaPulsante(int index) const
{
    for (int i : m_covered)
        if (Label *button = m_buttons[i])
            button->setBorderStyle(i == index ? 1 : 0);
}

void CaptionButtons::SpegniPulsanti() const
{
    for (int i : m_covered)
        if (Label *button = m_buttons[i])
            button->setBorderStyle(0);
}
