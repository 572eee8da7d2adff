#pragma once

#include <QByteArray>
#include <QFile>

// A field of /proc/self/status in megabytes: "VmRSS" is the resident size, "VmHWM" its peak.
inline double statusMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}
