/*
 * Builds a font at the given size, swapping "MS Sans Serif" in any letter case for Liberation
 * Sans; the sans-serif hint guides Qt when a family is not installed.
 */
#include "platform/toolkit/Fonts.h"

#include <QFontDatabase>

namespace Fonts {

QFont font(const QString &family, double points, bool bold, bool italic)
{
    QString name = family;
    if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("Liberation Sans");
    QFont f(name);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace Fonts
