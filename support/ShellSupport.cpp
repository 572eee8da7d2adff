#include "support/ShellSupport.h"

#include "platform/shell/OpenWithChooser.h"
#include "platform/shell/ShellExecute.h"

namespace {
constexpr int kShowNormal = 1;
} // namespace

void ApriDocumento(const QString &file)
{
    ShellDocumento(QStringLiteral("Open"), file, std::nullopt, std::nullopt, kShowNormal);
}

void ShellDocumento(const QString &verb, const QString &file, const std::optional<QString> &parameters,
                    const std::optional<QString> &folder, long showMode)
{
    const int result = ShellExecute(verb, file, parameters.value_or(QString()), folder.value_or(QString()), int(showMode));
    // No program for the type: the chooser of programs, with the file as it was given.
    // Every other failure passes without a word.
    if (result == ShellResult::kNoAssociation)
        OpenWithChooser::open(file);
}
