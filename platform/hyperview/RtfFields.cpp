/*
 * Keeps a stack of open fields and decides from a field's instruction whether its result is a hot
 * spot. A field is opened, its instruction collected, its tag asked for, its start recorded if
 * there is a tag, and then it is closed. Each of these steps works on the innermost field, so an
 * inner field must be closed before the outer one continues.
 */
#include "RtfFields.h"

#include <QStringList>

namespace {

// Splits an instruction into its words; quotes group words and are dropped.
QStringList instructionWords(const QString &instruction)
{
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (QChar c : instruction) {
        if (c == u'"') {
            // A closing quote ends a word even when it is empty, so "" counts as an argument.
            if (quoted)
                words.append(word), word.clear(), inWord = false;
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isSpace()) {
            if (inWord)
                words.append(word), word.clear(), inWord = false;
            continue;
        }
        word.append(c);
        inWord = true;
    }
    // A quote left open at the end still yields its word.
    if (inWord || quoted)
        words.append(word);
    return words;
}

std::optional<int> wholeNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    int i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    // The digits are checked here because toInt alone would also accept surrounding spaces.
    for (int k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9')
            return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);   // accepts the sign, refuses what does not fit 32 bits
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void RtfFields::open(int depth)
{
    if (int(m_open.size()) < kMaxNesting)
        m_open.push_back({depth, {}, false, 0, 0});
}

QString *RtfFields::instruction()
{
    if (m_open.empty() || m_open.back().instruction.size() >= m_maxInstructionLength)
        return nullptr;
    // This points into the open field, so it holds only until the next open or close.
    return &m_open.back().instruction;
}

bool RtfFields::instructionChar(QChar c)
{
    if (m_open.empty())
        return false;
    m_open.back().instruction.append(c);
    return true;
}

std::optional<int> RtfFields::resultTag() const
{
    return m_open.empty() ? std::nullopt : hotSpotTag(m_open.back().instruction);
}

void RtfFields::startHotSpot(int tag, int position)
{
    // A field must be open here, as back() on an empty vector is undefined; the same goes for
    // close.
    Field &field = m_open.back();
    field.hotSpot = true;
    field.tag = tag;
    field.start = position;
}

std::optional<HotSpotRange> RtfFields::close()
{
    const Field field = std::move(m_open.back());
    m_open.pop_back();
    if (!field.hotSpot)
        return std::nullopt;
    return HotSpotRange{field.tag, field.start, field.start};
}

std::optional<int> RtfFields::hotSpotTag(const QString &instruction)
{
    const QStringList words = instructionWords(instruction);
    if (words.isEmpty() || words[0].compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (int i = 1; i < words.size(); ++i) {
        const QString &w = words[i];
        if (w.startsWith(u'\\')) {
            // \o (tip), \t (frame) and \m take an argument that is not the target; \l's is.
            const QString sw = w.mid(1).toLower();
            if (sw == u"o" || sw == u"t" || sw == u"m")
                ++i;
            continue;
        }
        // The first word that is not a switch decides: HYPERLINK \l "12" gives 12, while a web
        // address gives nothing and later words are not tried.
        return wholeNumber(w);
    }
    return std::nullopt;
}
