#pragma once

#include "platform/database/JetSnapshot.h"

#include <QString>

// Runs the reader helper (mirva-jetread) on one file and returns its
// snapshot. A helper that crashes, runs past its time limit, or reports a
// damaged file gives error 3343; the calling process is never at risk.
namespace ReaderProcess {

jet::Snapshot read(const QString &file, qint64 fileSize);

// Where the helper is looked for: beside the running program, then in the
// build tree and the installed libexec folder compiled into the library.
QString helperPath();

} // namespace ReaderProcess
