#pragma once

#include "platform/base/RuntimeError.h"

// The engine's run-time errors, under the numbers the windows test for.
namespace dberr {

enum : int {
    Reserved = 3000,
    OperationNeedsIndex = 3019,
    NoCurrentRecord = 3021,
    FileNotFound = 3024,
    DiskError = 3043,
    InvalidPath = 3044,
    FileInUse = 3045,
    TableNotFound = 3078,
    SyntaxError = 3075,
    InvalidOperation = 3251,
    FieldNotFound = 3265,
    ObjectClosed = 3420,
    TypeMismatch = 3464,
    UnrecognizedFormat = 3343,
    IndexNotFound = 3800,
};

RuntimeError error(int number, const QString &subject = {});

} // namespace dberr
