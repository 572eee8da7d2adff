#pragma once

#include <QFont>

// Fonts by the names the forms were designed with. "MS Sans Serif" has no alias on this
// platform, so it is given a sans family of similar build; points keep their size.
namespace Fonts {

QFont font(const QString &family, double points, bool bold = false, bool italic = false);

} // namespace Fonts
