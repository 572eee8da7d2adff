/*
 * Splits the file's bytes once into line records, then answers lookups and edits from their
 * offsets. The records cover the buffer without gaps, each starting where the one before ended, so
 * an edit can be joined from untouched slices around one position. Names are decoded for
 * comparison, while values stay raw bytes. An edit returns a new buffer and leaves the object
 * unchanged, so a second edit must start from a ProfileText built on that result.
 */
#include "platform/settings/ProfileText.h"

#include "platform/settings/Cp1252.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray &bytes)
{
    qsizetype from = 0, to = bytes.size();
    while (from < to && isBlank(bytes[from]))
        ++from;
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

} // namespace

ProfileText::ProfileText(QByteArray bytes) : m_bytes(std::move(bytes))
{
    qsizetype start = 0;
    while (start < m_bytes.size()) {
        const qsizetype newline = m_bytes.indexOf('\n', start);
        Line line;
        line.start = start;
        // For "a=1\r\n" at offset 0, end becomes 5 and length 3 once the CR is dropped below. A
        // last line without a newline ends at the buffer's size.
        line.end = newline < 0 ? m_bytes.size() : newline + 1;
        line.length = (newline < 0 ? m_bytes.size() : newline) - start;
        if (line.length > 0 && m_bytes[start + line.length - 1] == '\r')
            --line.length;

        const QByteArray text = trimmed(m_bytes.mid(start, line.length));
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            line.kind = Kind::Section;
            // For "[ab]" close is 3, so two bytes are taken. Without a closing bracket, -1 makes
            // mid() take the rest of the line as the name.
            line.name = Cp1252::decode(trimmed(text.mid(1, close < 0 ? -1 : close - 1)));
        } else if (!text.startsWith(';')) {
            // Counted from the start of the untrimmed line, because value() and withValue() add it
            // to line.start. The first "=" divides the line: "a=b=c" is key "a" with value "b=c".
            line.equals = m_bytes.mid(start, line.length).indexOf('=');
            if (line.equals >= 0) {
                line.kind = Kind::Key;
                line.name = Cp1252::decode(trimmed(m_bytes.mid(start, line.equals)));
            }
        }
        m_lines.append(line);
        start = line.end;
    }
}

qsizetype ProfileText::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && m_lines[i].name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype ProfileText::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

// The header must be a real index: -1 would search the lines above the first section. Only this
// one section is searched, so a key in a later section of the same name is not found.
qsizetype ProfileText::findKey(qsizetype header, const QString &key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key && m_lines[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QByteArray> ProfileText::value(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    const qsizetype index = header < 0 ? -1 : findKey(header, key);
    if (index < 0)
        return std::nullopt;
    const Line &line = m_lines[index];
    QByteArray value = trimmed(m_bytes.mid(line.start + line.equals + 1, line.length - line.equals - 1));
    // The size test keeps a lone quote from serving as both ends of a pair. One pair is dropped at
    // most, and blanks inside it stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QByteArray ProfileText::lineEnd() const
{
    // Follow the file's own line ends; a new file gets the Windows ones.
    for (const Line &line : m_lines) {
        // The difference is 2 for CR LF and 0 for a last line with no end, which is passed over.
        // In a file with mixed ends the first one found decides.
        if (line.end > line.start + line.length)
            return line.end - line.start - line.length == 2 ? "\r\n" : "\n";
    }
    return "\r\n";
}

bool ProfileText::isBlank(const Line &line) const
{
    return trimmed(m_bytes.mid(line.start, line.length)).isEmpty();
}

QByteArray ProfileText::withValue(const QString &section, const QString &key, const QByteArray &value) const
{
    const QByteArray nl = lineEnd();
    const qsizetype header = findSection(section);
    const qsizetype index = header < 0 ? -1 : findKey(header, key);

    if (index >= 0) {
        const Line &line = m_lines[index];
        // The name keeps the file's spelling, but blanks around it and quotes around the old value
        // go: "Key = 'a'" set to b becomes "Key=b". The slice after it begins at the old line end,
        // which is therefore kept.
        const QByteArray name = trimmed(m_bytes.mid(line.start, line.equals));
        return m_bytes.left(line.start) + name + '=' + value + m_bytes.mid(line.start + line.length);
    }

    // Appending at the end of the file first ends its last line. A lone CR there already reads
    // as that line's end, so it is replaced: a line added after it would carry it into the value.
    const auto endedFile = [&] {
        if (m_bytes.isEmpty() || m_bytes.endsWith('\n'))
            return m_bytes;
        return m_bytes.left(m_lines.last().start + m_lines.last().length) + nl;
    };

    const QByteArray keyLine = Cp1252::encode(key) + '=' + value + nl;
    if (header >= 0) {
        // After the section's last line that is not blank, so the blank line before the next
        // section stays where it is.
        qsizetype last = sectionEnd(header) - 1;
        // Stops at the header at the latest, so a section with no keys gets its first one directly
        // below the header.
        while (last > header && isBlank(m_lines[last]))
            --last;
        const qsizetype at = m_lines[last].end;
        if (at == m_bytes.size())
            return endedFile() + keyLine;
        return m_bytes.left(at) + keyLine + m_bytes.mid(at);
    }

    // The new section is set off by one blank line unless the file already ends in one:
    // "[A]\r\nx=1" becomes "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n".
    QByteArray out = endedFile();
    if (!m_lines.isEmpty() && !isBlank(m_lines.last()))
        out += nl;
    return out + '[' + Cp1252::encode(section) + ']' + nl + keyLine;
}
