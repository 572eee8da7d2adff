/*
 * Picks one table out of a database description and returns its column names and rows as strings.
 * readTable() walks the lines with a small state machine and hands each row line to splitRow(),
 * which undoes the quoting. Other tables are passed over, and reading stops at the end line of the
 * wanted one.
 */
#include "DescriptionSource.h"

#include <QFile>

#include <stdexcept>

QStringList DescriptionSource::splitRow(const QString &line)
{
    QStringList values;
    QString value;
    bool quoted = false;      // inside "..."
    bool wasQuoted = false;   // the current value was written in quotes: kept as it stands
    const auto finish = [&] {
        const QString bare = value.trimmed();
        // Quoted text is kept whole, so "null" in quotes stays a word while a bare null becomes a
        // null QString.
        values << (wasQuoted ? value : bare == "null" ? QString() : bare);
        value.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // A backslash takes the next character as it is, so an escaped quote does not close
            // the value.
            if (c == '\\' && i + 1 < line.size())
                value += line[++i];
            else if (c == '"')
                quoted = false;
            else
                value += c;
        } else if (c == '"') {
            value = value.trimmed();   // blanks before the opening quote are not part of it
            quoted = wasQuoted = true;
        } else if (wasQuoted && c.isSpace()) {
            continue;                  // nor blanks after the closing one
        } else if (c == '|') {
            finish();
        } else {
            value += c;
        }
    }
    finish();
    return values;
}

DescriptionSource::Table DescriptionSource::readTable(const QString &path, const QString &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());

    Table result;
    enum { Outside, Header, Rows } state = Outside;
    bool found = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (state == Outside) {
            if (line == "table " + table) {
                state = Header;
                found = true;
            }
        } else if (state == Header) {
            // The second word is the name; header lines other than column and rows are ignored.
            if (line.startsWith("column "))
                result.columns << line.section(' ', 1, 1);
            else if (line == "rows")
                state = Rows;
        } else if (line == "end") {
            break;
        } else {
            result.rows << splitRow(line);
        }
    }
    // Tells a missing table from one without rows, which is returned empty.
    if (!found)
        throw std::runtime_error("no table " + table.toStdString() + " in " + path.toStdString());
    return result;
}
