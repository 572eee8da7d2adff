#pragma once

#include <QString>

#include <optional>

// Handing documents and web addresses to the desktop, which opens them in the program it
// associates with them; when it knows none, the open-with chooser is offered instead.

// Opens the file or address with the verb "Open" and returns at once.
void ApriDocumento(const QString &file);

// The general routine under ApriDocumento; nothing else calls it.
void ShellDocumento(const QString &verb, const QString &file, const std::optional<QString> &parameters,
                    const std::optional<QString> &folder, long showMode);
