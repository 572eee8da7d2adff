#pragma once

#include "ReadDocument.h"

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

// The fields being read, innermost last. A field's instruction is collected while its \fldinst
// group is read; a HYPERLINK whose target (the quoted or bare argument, after \l or alone) is a
// whole number makes the field's result a hot spot with that tag.
class RtfFields
{
public:
    static constexpr int kMaxNesting = 64;

    explicit RtfFields(int maxInstructionLength) : m_maxInstructionLength(maxInstructionLength) {}

    // A \field group opened at this depth; past kMaxNesting fields it is not one.
    void open(int depth);
    bool isOpen() const { return !m_open.empty(); }
    // Where the innermost field's instruction text goes; nullptr when none is open or it is full.
    QString *instruction();
    // A \uN of the instruction; false when no field is open.
    bool instructionChar(QChar c);
    // \fldrslt: the innermost field's tag when its instruction makes it a hot spot.
    std::optional<int> resultTag() const;
    // The innermost field's result, a hot spot with this tag, starts at this position.
    void startHotSpot(int tag, int position);
    // Whether the group of the innermost field has closed, at this depth.
    bool innermostEndsAt(int depth) const { return !m_open.empty() && m_open.back().depth > depth; }
    // Ends the innermost field; a hot spot's tag and the start of its result (the end is the caller's).
    std::optional<HotSpotRange> close();

    static std::optional<int> hotSpotTag(const QString &instruction);

private:
    struct Field {
        int depth = 0;   // group depth of the \field group
        QString instruction;
        bool hotSpot = false;
        int tag = 0;
        int start = 0;
    };

    std::vector<Field> m_open;
    int m_maxInstructionLength;
};
