// jetdump FILE [--no-rows] [--table NAME]: prints a database as JSON, read
// through the same engine (and reader helper) that the program uses.

#include "platform/database/Database.h"
#include "platform/database/JetSnapshot.h"
#include "platform/base/RuntimeError.h"
#include "tools/jetdump/SnapshotJson.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString file, table;
    bool withRows = true;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--no-rows")
            withRows = false;
        else if (args[i] == u"--table" && i + 1 < args.size())
            table = args[++i];
        else if (file.isEmpty() && !args[i].startsWith(u"--"))
            file = args[i];
        else {
            // An unknown option, a second file or --table without a name: show the usage.
            file.clear();
            break;
        }
    }
    if (file.isEmpty()) {
        std::fputs("usage: jetdump FILE [--no-rows] [--table NAME]\n", stderr);
        return 2;
    }
    try {
        const Database db(QFileInfo(file).absoluteFilePath(), false, true);
        if (!table.isEmpty() && !db.Snapshot().table(table))
            throw RuntimeError(3078, QStringLiteral("The table '%1' does not exist in the database.").arg(table));
        const QByteArray json = QJsonDocument(snapshotJson(db.Snapshot(), file, table, withRows)).toJson();
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return 0;
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "jetdump: error %d: %s\n", e.Number(), qPrintable(e.Description()));
        return 1;
    }
}
