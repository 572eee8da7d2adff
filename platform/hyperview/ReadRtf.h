#pragma once

#include "ReadDocument.h"

#include <QByteArrayView>

// The RTF reader as the view calls it: the bytes of a file, read within the default limits.
ReadDocument readRtf(QByteArrayView rtf);
