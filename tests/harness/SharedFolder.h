#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

// The shared material beside the repository (real RTF files, Access-made databases):
// a folder of it, or an empty text when it is missing.
inline QString sharedFolder(const char *relative)
{
    const QString path = QDir::cleanPath(QStringLiteral(MIRVA_SHARED_DIR "/") + QLatin1String(relative));
    return QDir(path).exists() ? path : QString();
}

// A test that reads the shared material starts with this. Without it the test is skipped with
// one line naming the missing folder; on CI (CI=true) the missing folder is a failure.
#define MIRVA_REQUIRE_SHARED(relative)                                                          \
    do {                                                                                        \
        if (sharedFolder(relative).isEmpty()) {                                                 \
            const std::string missing_ =                                                        \
                QDir::cleanPath(QStringLiteral(MIRVA_SHARED_DIR "/" relative)).toStdString();   \
            if (qgetenv("CI") == "true")                                                        \
                GTEST_FAIL() << "shared folder missing: " << missing_;                          \
            GTEST_SKIP() << "shared folder missing: " << missing_;                              \
        }                                                                                       \
    } while (0)
