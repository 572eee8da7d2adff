/*
 * Creates a window's caption labels from their designs, files them in a ControlArray by index, and
 * switches their borders for hover marking. CaptionButtons keeps a reference to that array, so the
 * array must outlive it, and buttons added later are found too.
 */
#include "platform/toolkit/CaptionButtons.h"

#include <QWidget>

// Passing an index outside the covered set clears every covered border. Covered indices with no
// button are skipped.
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

void createCaptionButtons(QWidget *window, const QString &arrayName, ControlArray<Label> &buttons,
                          const std::vector<CaptionButtonDesign> &designs)
{
    for (const CaptionButtonDesign &d : designs) {
        auto *button = new Label(window, QStringLiteral("%1_%2").arg(arrayName).arg(d.index));
        button->setCaption(QString::fromLatin1(d.caption));
        button->setPlace(d.left, d.top, d.width, d.height);
        button->setAlignment(2);
        button->setFontSpec(QStringLiteral("MS Sans Serif"), d.points, true);
        button->setForeColor(window->palette().color(QPalette::WindowText));
        button->setVisible(d.visible);
        buttons.add(d.index, button);
    }
}
