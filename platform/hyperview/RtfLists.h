#pragma once

#include "RtfWordTable.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// List numbering. A paragraph is numbered either by a list instance (\ls, with
// \ilvl) of the \listoverridetable, whose list the \listtable defines, or by the
// older numbering it carries itself ({\*\pn ...}). This computes each numbered
// paragraph's label ("1.", "a)", "•" and the tab or space that follows it).
class RtfLists
{
public:
    static constexpr int kLevels = 9;
    static constexpr int kMaxLists = 4096;          // definitions and instances each
    static constexpr int kMaxLegacyNumberings = 65536;

    // Turns the raw bytes of a label into text in the code page of a font (-1: the document's).
    using Decoder = std::function<void(int font, QByteArrayView bytes, QString &out)>;
    explicit RtfLists(Decoder decoder) : m_decode(std::move(decoder)) {}

    // The words of \listtable and \listoverridetable, and of {\*\pn ...}.
    enum class TableWord : unsigned char {
        List, Override, Level, ListId, Instance, OverrideLevel, OverrideStart, Simple, Name,
        LevelText, LevelNumbers, Format, StartAt, Follow, Legal, NoRestart, Font,
    };
    enum class LegacyWord : unsigned char {
        Bullet, Body, NoNumber, Level, Decimal, UpperRoman, LowerRoman, UpperLetter, LowerLetter, Ordinal,
        StartAt, Font, TextBefore, TextAfter,
    };
    static const RtfWordTable<TableWord> &tableWords();
    static const RtfWordTable<LegacyWord> &legacyWords();

    // \listtable and \listoverridetable, in file order (\uN as tableChar).
    void tableWord(QByteArrayView word, bool hasParam, int param);
    void tableText(QByteArrayView bytes);
    void tableChar(char16_t c);

    // One {\*\pn ...} group; finishLegacy() gives the numbering the paragraph keeps (0: none).
    void legacyWord(QByteArrayView word, bool hasParam, int param);
    void legacyText(QByteArrayView bytes);
    void legacyChar(char16_t c);
    int finishLegacy();

    // The label of the paragraph that starts now, with the list instance, level and legacy
    // numbering it has (0 for none); empty when no known list numbers it. Every paragraph
    // passes here, in order: the counters advance and restart as the paragraphs go.
    std::optional<QString> nextLabel(int instance, int level, int legacy);

private:
    // A character of a level or legacy text: a byte still to decode, or a character.
    struct Unit {
        char16_t value;
        bool raw;
    };
    struct Level {
        int format = 0;             // \levelnfc
        int startAt = 1;
        int follow = 0;             // 0 tab, 1 space, 2 nothing
        int font = -1;
        bool legal = false, noRestart = false;
        std::vector<Unit> text;     // \leveltext: its length, then the characters
        std::vector<int> numbers;   // \levelnumbers: positions in text of the level placeholders
    };
    struct List {
        int id = 0;
        std::vector<Level> levels;
        bool simple = false;
    };
    // An \lfolevel: a new start, or a whole new level, for one level of the list.
    struct Override {
        Level level;
        bool start = false, format = false;
    };
    struct Instance {
        int number = 0;             // \ls
        int listId = 0;
        std::vector<Override> overrides;   // in level order
        std::array<int, kLevels> counter{};
        std::array<bool, kLevels> started{};
    };
    struct Legacy {
        int level = 0;              // 0..8; \pnlvlbody is 0
        bool bullet = false, noNumber = false;
        int format = 0, startAt = 1, font = -1;
        std::vector<Unit> before, after;
        bool operator==(const Legacy &) const;
    };
    enum class Field : unsigned char { None, LevelText, LevelNumbers, Before, After };

    Level *currentLevel();
    const List *list(int id) const;
    const Level &levelOf(const Instance &instance, const List &list, int level) const;
    int startOf(const Instance &instance, const List &list, int level) const;
    QString decoded(const std::vector<Unit> &units, size_t from, size_t to, int font) const;
    QString listLabel(Instance &instance, int level);
    QString legacyLabel(const Legacy &numbering);
    static QString bulletOf(const QString &text);

    Decoder m_decode;
    std::vector<List> m_lists;
    std::vector<Instance> m_instances;
    std::unordered_map<int, size_t> m_listIndex;       // \listid to m_lists
    std::unordered_map<int, size_t> m_instanceIndex;   // \ls number to m_instances
    bool m_inOverride = false;
    Field m_field = Field::None;

    std::vector<Legacy> m_legacy{Legacy()};   // index 0 stands for "none"
    Legacy m_reading;
    std::array<int, kLevels> m_legacyCounter{};
    std::array<bool, kLevels> m_legacyStarted{};
    bool m_legacyRunning = false;    // the last paragraph had legacy numbering
};
