#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The bytes of one private-profile file, read as the Windows functions read it: "[section]"
// lines, "key=value" lines, names without regard to letter case, the first of duplicate
// sections or keys winning, ";" lines and lines without "=" holding no key. Edits change the
// one line they concern; every other byte stays as it was.
class ProfileText
{
public:
    explicit ProfileText(QByteArray bytes);

    // The value with outer blanks removed and a pair of matching quotes around it dropped;
    // nothing when the section or the key is missing.
    std::optional<QByteArray> value(const QString &section, const QString &key) const;

    // The whole file with the key set to value: its line replaced, or a line added at the end of
    // the section, or the section added at the end of the file.
    QByteArray withValue(const QString &section, const QString &key, const QByteArray &value) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line
    {
        qsizetype start = 0;
        qsizetype length = 0; // without the line end
        qsizetype end = 0;    // after the line end
        Kind kind = Kind::Other;
        QString name;         // section or key name, blanks removed
        qsizetype equals = -1;
    };

    qsizetype findSection(const QString &section) const;           // index of the header, or -1
    qsizetype sectionEnd(qsizetype header) const;                  // index after its last line
    qsizetype findKey(qsizetype header, const QString &key) const; // index, or -1
    QByteArray lineEnd() const;
    bool isBlank(const Line &line) const;

    QByteArray m_bytes;
    QList<Line> m_lines;
};
