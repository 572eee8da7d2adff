#pragma once

#include <QString>

#include <optional>

// A field's instruction text, as far as hot spots go: HYPERLINK whose target
// (the quoted or bare argument, after \l or alone) is a whole number is a hot spot with that tag.
namespace RtfField {
std::optional<int> hotSpotTag(const QString &instruction);
}
