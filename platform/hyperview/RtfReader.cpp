/*
 * Turns RTF bytes into a QTextDocument with its hot spots; input that does not begin like RTF is
 * inserted as plain text. The reader takes one token at a time and keeps a stack of group states:
 * an opening brace copies the top one, a closing brace drops it and ends the picture, numbering,
 * field or note that belonged to the group. The destination in the top state decides where words
 * and text go. Body text first passes beforeContent, which prepares the table and the list label.
 * Bytes of multi-byte code pages wait in a buffer that must be flushed before the document
 * position is read.
 */
#include "RtfReader.h"
#include "ReadRtf.h"

#include "ParagraphBounds.h"
#include "PictureFrameObject.h"
#include "RtfCodePages.h"
#include "RtfColorTable.h"
#include "RtfDocumentBuilder.h"
#include "RtfFields.h"
#include "RtfFontTable.h"
#include "RtfLists.h"
#include "RtfNotes.h"
#include "RtfPicture.h"
#include "RtfPictureStore.h"
#include "RtfStyleSheet.h"
#include "RtfParagraphBorder.h"
#include "RtfTableBuilder.h"
#include "RtfTokenizer.h"
#include "RtfWordTable.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

// Where the text and the words of a group go. A group inherits it from the one around it, so a
// destination holds for what is nested in it and ends by itself when its group is popped.
enum class Dest : unsigned char { Body, Skip, FontTable, ColorTable, StyleSheet, FieldInst, Picture, Note, ListTable, Numbering };

enum class Kw : unsigned char {
    // destinations
    FontTable, ColorTable, StyleSheet, Pict, FieldInst, FieldResult, Field, SkipDest, ShapePict, Footnote, NestTableProps,
    ListTable, ListText, Numbering,
    // document
    Ansi, Mac, Pc, Pca, AnsiCpg, DefaultFont, Uc, Unicode,
    // characters and breaks
    Par, Line, Tab, Page, Sect, Cell, Row, NestCell, NestRow, NoteMark, Endnote,
    EmDash, EnDash, EmSpace, EnSpace, QmSpace, Bullet, LQuote, RQuote, LDblQuote, RDblQuote, ZwJ, ZwNj,
    // character formatting
    Plain, Font, FontSize, Bold, Italic, Underline, UnderlineDouble, UnderlineDotted, UnderlineDash,
    UnderlineWave, UnderlineWords, UnderlineNone, Strike, Super, Sub, NoSuperSub, Up, Dn, Fg, Bg, Highlight,
    Hidden, Caps, CharStyle,
    // paragraph formatting
    Pard, ParStyle, AlignLeft, AlignRight, AlignCenter, AlignJustify, LeftIndent, RightIndent, FirstIndent,
    SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabStop, Shading, InTable, TableLevel,
    ListInstance, ListLevel,
};

const RtfWordTable<Kw> &coreWords()
{
    // Words with the same effect share a Kw, as \li and \lin do. A destination whose content must
    // vanish just needs an entry as SkipDest. A word may stand in only one of the tables that
    // allWords() merges.
    static const RtfWordTable<Kw> words = {
        {"fonttbl", Kw::FontTable}, {"colortbl", Kw::ColorTable}, {"stylesheet", Kw::StyleSheet},
        {"pict", Kw::Pict}, {"fldinst", Kw::FieldInst}, {"fldrslt", Kw::FieldResult}, {"field", Kw::Field},
        {"shppict", Kw::ShapePict},
        // Destinations whose content is never shown.
        {"info", Kw::SkipDest}, {"header", Kw::SkipDest}, {"headerl", Kw::SkipDest}, {"headerr", Kw::SkipDest},
        {"headerf", Kw::SkipDest}, {"footer", Kw::SkipDest}, {"footerl", Kw::SkipDest},
        {"footerr", Kw::SkipDest}, {"footerf", Kw::SkipDest}, {"pn", Kw::Numbering},
        {"pntext", Kw::ListText}, {"listtext", Kw::ListText}, {"nonshppict", Kw::SkipDest}, {"objdata", Kw::SkipDest},
        {"objclass", Kw::SkipDest}, {"objname", Kw::SkipDest}, {"nesttableprops", Kw::NestTableProps},
        {"nonesttables", Kw::SkipDest}, {"listtable", Kw::ListTable}, {"listoverridetable", Kw::ListTable},
        {"list", Kw::ListTable}, {"listoverride", Kw::ListTable},
        {"revtbl", Kw::SkipDest}, {"rsidtbl", Kw::SkipDest}, {"filetbl", Kw::SkipDest},
        {"pgdsctbl", Kw::SkipDest}, {"xe", Kw::SkipDest}, {"tc", Kw::SkipDest}, {"txe", Kw::SkipDest},
        {"rxe", Kw::SkipDest}, {"annotation", Kw::SkipDest}, {"atnauthor", Kw::SkipDest},
        {"atnid", Kw::SkipDest}, {"atndate", Kw::SkipDest}, {"template", Kw::SkipDest},
        {"bkmkstart", Kw::SkipDest}, {"bkmkend", Kw::SkipDest}, {"datafield", Kw::SkipDest},
        {"fldtype", Kw::SkipDest}, {"themedata", Kw::SkipDest}, {"colorschememapping", Kw::SkipDest},
        {"latentstyles", Kw::SkipDest}, {"datastore", Kw::SkipDest}, {"shpinst", Kw::SkipDest},
        {"picprop", Kw::SkipDest}, {"generator", Kw::SkipDest}, {"blipuid", Kw::SkipDest}, {"footnote", Kw::Footnote},
        {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca}, {"ansicpg", Kw::AnsiCpg},
        {"deff", Kw::DefaultFont}, {"uc", Kw::Uc}, {"u", Kw::Unicode},
        {"par", Kw::Par}, {"line", Kw::Line}, {"tab", Kw::Tab}, {"page", Kw::Page}, {"sect", Kw::Sect},
        {"cell", Kw::Cell}, {"row", Kw::Row}, {"nestcell", Kw::NestCell}, {"nestrow", Kw::NestRow},
        {"chftn", Kw::NoteMark}, {"ftnalt", Kw::Endnote},
        {"emdash", Kw::EmDash}, {"endash", Kw::EnDash}, {"emspace", Kw::EmSpace}, {"enspace", Kw::EnSpace},
        {"qmspace", Kw::QmSpace}, {"bullet", Kw::Bullet}, {"lquote", Kw::LQuote}, {"rquote", Kw::RQuote},
        {"ldblquote", Kw::LDblQuote}, {"rdblquote", Kw::RDblQuote}, {"zwj", Kw::ZwJ}, {"zwnj", Kw::ZwNj},
        {"plain", Kw::Plain}, {"f", Kw::Font}, {"fs", Kw::FontSize}, {"b", Kw::Bold}, {"i", Kw::Italic},
        {"ul", Kw::Underline}, {"uldb", Kw::UnderlineDouble}, {"uld", Kw::UnderlineDotted},
        {"uldash", Kw::UnderlineDash}, {"uldashd", Kw::UnderlineDash}, {"uldashdd", Kw::UnderlineDash},
        {"ulwave", Kw::UnderlineWave}, {"ulw", Kw::UnderlineWords}, {"ulth", Kw::Underline},
        {"ulnone", Kw::UnderlineNone}, {"strike", Kw::Strike}, {"striked", Kw::Strike},
        {"super", Kw::Super}, {"sub", Kw::Sub}, {"nosupersub", Kw::NoSuperSub}, {"up", Kw::Up},
        {"dn", Kw::Dn}, {"cf", Kw::Fg}, {"cb", Kw::Bg}, {"chcbpat", Kw::Bg}, {"highlight", Kw::Highlight},
        {"v", Kw::Hidden}, {"caps", Kw::Caps}, {"cs", Kw::CharStyle},
        {"pard", Kw::Pard}, {"s", Kw::ParStyle}, {"ql", Kw::AlignLeft}, {"qr", Kw::AlignRight},
        {"qc", Kw::AlignCenter}, {"qj", Kw::AlignJustify}, {"li", Kw::LeftIndent}, {"lin", Kw::LeftIndent},
        {"ri", Kw::RightIndent}, {"rin", Kw::RightIndent}, {"fi", Kw::FirstIndent}, {"sb", Kw::SpaceBefore},
        {"sa", Kw::SpaceAfter}, {"sl", Kw::LineSpacing}, {"slmult", Kw::LineMultiple}, {"tx", Kw::TabStop},
        {"tb", Kw::TabStop}, {"cbpat", Kw::Shading}, {"intbl", Kw::InTable}, {"itap", Kw::TableLevel},
        {"ls", Kw::ListInstance}, {"ilvl", Kw::ListLevel},
    };
    return words;
}

// Who a control word of the body belongs to: the reader itself (a Kw) or a destination
// class, with that class's own code for it.
enum class Owner : unsigned char { Core, Table, Notes, Border };
// The code is a value of the owner's own enum, cut to a byte, so it means nothing without the
// owner: 3 is Pict for Core but Right for Border.
struct Word {
    Owner owner;
    unsigned char code;
};

// The keys view the words and do not copy them, so the words must live as long as the map, as
// string literals do. emplace keeps an entry that is already there: with assertions off, a word in
// two tables stays with the table added first.
template <typename Code>
void addWords(std::unordered_map<std::string_view, Word> &map, Owner owner, const RtfWordTable<Code> &table)
{
    for (const auto &[word, code] : table) {
        [[maybe_unused]] const bool added = map.emplace(word, Word{owner, static_cast<unsigned char>(code)}).second;
        Q_ASSERT_X(added, "RtfReader", "a control word with two owners");
    }
}

// All the tables in one: every word is found with one lookup, whoever owns it.
const std::unordered_map<std::string_view, Word> &allWords()
{
    static const std::unordered_map<std::string_view, Word> map = [] {
        std::unordered_map<std::string_view, Word> all;
        addWords(all, Owner::Core, coreWords());
        addWords(all, Owner::Table, RtfTableBuilder::words());
        addWords(all, Owner::Notes, RtfNotes::words());
        addWords(all, Owner::Border, borderWords());
        return all;
    }();
    return map;
}

// The character that a symbol word stands for, 0 when the word is no symbol.
char16_t symbolChar(Kw kw)
{
    // Symbols serve the body, the list texts and the notes alike. Callers try this before they
    // treat a word as formatting.
    switch (kw) {
    case Kw::Tab: return u'\t';
    case Kw::Line: return QChar::LineSeparator;
    case Kw::EmDash: return 0x2014;
    case Kw::EnDash: return 0x2013;
    case Kw::EmSpace: return 0x2003;
    case Kw::EnSpace: return 0x2002;
    case Kw::QmSpace: return 0x2005;
    case Kw::Bullet: return 0x2022;
    case Kw::LQuote: return 0x2018;
    case Kw::RQuote: return 0x2019;
    case Kw::LDblQuote: return 0x201C;
    case Kw::RDblQuote: return 0x201D;
    case Kw::ZwJ: return 0x200D;
    case Kw::ZwNj: return 0x200C;
    default: return 0;
    }
}

std::optional<Word> lookUp(QByteArrayView word)
{
    const auto &map = allWords();
    auto found = map.find(std::string_view(word.data(), size_t(word.size())));
    if (found != map.end())
        return found->second;
    // Comes after the map has failed, so a word that names a side or a width is not taken for a
    // line style. A \brdr word from no table thus still draws a line, while other unknown words
    // give nothing.
    if (const std::optional<RtfBorderWord> style = otherBorderStyle(word))
        return Word{Owner::Border, static_cast<unsigned char>(*style)};
    return std::nullopt;
}

std::optional<Kw> coreWord(const std::optional<Word> &word)
{
    return word && word->owner == Owner::Core ? std::optional<Kw>(Kw(word->code)) : std::nullopt;
}

// Literal control characters in the text (tabs excepted) are not shown.
void blankControlCharacters(QString &text)
{
    for (QChar &ch : text)
        if (ch.unicode() < 0x20 && ch != u'\t')
            ch = QChar(u' ');
}

// What a brace saves and restores. pushGroup copies it whole, so changes made inside a group are
// undone when the group closes.
struct GroupState {
    Dest dest = Dest::Body;
    RtfCharProps chars;
    RtfParaProps para;
    int uc = 1;
    // Inside a nested row's properties: its row words must not redefine the outer row.
    // Some writers put the nested cells' text there too, so the text is read.
    bool nestedRowProps = false;
    // Inside \listtext or \pntext: the label as written, which a computed one replaces.
    bool listText = false;
};

// What a group past the depth limit restores when it closes: enough that a
// destination, a hot spot or hidden text opened inside it does not leak out.
// Runs of groups opened in one state share an entry, so that a file of nothing but opening
// braces piles up no memory.
struct ShallowState {
    Dest dest;
    bool hidden, anchor, listText;
    int anchorTag;
    // Open groups that share this entry: past the limit, 1000 braces in a row with nothing between
    // them make one entry with 1000 here.
    int groups = 1;

    // The count of groups is not compared, as it says nothing about the state.
    bool sameState(const ShallowState &o) const
    {
        return dest == o.dest && hidden == o.hidden && anchor == o.anchor && listText == o.listText
            && anchorTag == o.anchorTag;
    }
};
// Past this many entries deeper groups join the last one: what they change may then outlive them.
constexpr std::size_t kMaxShallowStates = 1 << 16;

// Each further stop copies the list in formatWord, so this also bounds that work.
constexpr int kMaxTabStops = 64;

// Reads one document, once: nothing resets the members for a second one. m_stack is never empty,
// which state() relies on. The object must stay where it is, because the decoder given to m_lists
// holds its address.
class Reader
{
public:
    Reader(const RtfLimits &limits, ReadDocument &result)
        : m_limits(limits), m_result(result), m_out(*result.document, m_fonts, m_colors),
          m_tables(m_out, m_colors), m_fields(limits.maxInstructionLength),
          m_lists([this](int font, QByteArrayView bytes, QString &out) {
              m_codePages.decode(m_fonts.codePage(font >= 0 ? font : m_defaultFont, m_documentCodePage), bytes, out);
          })
    {
        m_stack.reserve(64);
        // The outermost state, at depth 0, lies below the document's own group, and popGroup does
        // not remove it.
        m_stack.emplace_back();
    }

    void read(QByteArrayView input);

private:
    GroupState &state() { return m_stack.back(); }
    // Groups past the limit count too, so fields and notes, which remember the depth they opened
    // at, end at the right brace even there. Inside the document's group alone it is 2 + 0 - 1 =
    // 1.
    int depth() const { return int(m_stack.size()) + m_overflowDepth - 1; }
    int codePage() const
    {
        const int font = m_stack.back().chars.font;
        return m_fonts.codePage(font >= 0 ? font : m_defaultFont, m_documentCodePage);
    }

    void finish();
    void pushGroup();
    void popGroup();
    void controlWord(QByteArrayView word, bool hasParam, int param);
    void ownedWord(Word word, bool hasParam, int param);
    void controlSymbol(char c);
    void bodyWord(Kw kw, bool hasParam, int param);
    bool formatWord(Kw kw, bool hasParam, int param);
    void applyStyle(const std::vector<RtfStyleSheet::Word> *words);
    void destinationText(QByteArrayView bytes);
    void bytesToBody(QByteArrayView bytes);
    void charToBody(char16_t c);
    void flushMultiByte();
    // Blanks before a paragraph's first text do not start it: its label follows them.
    void beforeContent(bool startsParagraph = true);
    void startParagraph();
    void removeWrittenLabel(int start, int end);
    void listWord(std::optional<Kw> kw, QByteArrayView word, bool hasParam, int param);
    void endParagraph(bool pageBreak = false);
    void startFieldResult();
    void finishFields();
    void finishPicture(const GroupState &pictureState);
    void startNote();
    void noteMark();
    void noteWord(Kw kw, bool hasParam, int param);
    void finishNote();

    const RtfLimits &m_limits;
    ReadDocument &m_result;
    RtfCodePages m_codePages;
    RtfFontTable m_fonts;
    RtfColorTable m_colors;
    RtfStyleSheet m_styles;
    RtfDocumentBuilder m_out;
    RtfTableBuilder m_tables;

    std::vector<GroupState> m_stack;
    std::vector<ShallowState> m_overflow;   // groups opened past the depth limit
    int m_overflowDepth = 0;                // how many: the entries' groups
    RtfFields m_fields;
    RtfNotes m_notes;
    RtfLists m_lists;
    // Whether the current paragraph has had its first content, and with it its label. Cleared
    // where a paragraph, cell or row ends: left set, it would cost the next paragraph its label.
    bool m_paragraphStarted = false;
    int m_writtenLabelStart = -1, m_writtenLabelEnd = -1;   // the last \listtext's characters
    int m_markStart = -1, m_markEnd = -1;   // the last note mark, until its note ends
    std::unique_ptr<RtfPicture> m_picture;
    std::shared_ptr<RtfPictureStore> m_pictures = std::make_shared<RtfPictureStore>();
    // Display pixels of the pictures accepted so far, held against the limit for the document.
    qint64 m_picturePixels = 0;

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    int m_skipChars = 0;            // characters still to skip after \u
    bool m_star = false;            // the last token was \* at the start of a group
    bool m_atGroupStart = false;
    bool m_atGroupStartBeforeStar = false;
    bool m_replaying = false;

    // Decoding buffer, reused from run to run and therefore cleared before each use.
    QString m_scratch;
    // Bytes still to be decoded, with the code page and properties they came in with. The state
    // may have changed by the time they are flushed, so it cannot be asked then.
    QByteArray m_multiByte;
    int m_multiByteCodePage = 0;
    RtfCharProps m_multiByteProps;
};

void Reader::read(QByteArrayView input)
{
    RtfTokenizer tokenizer(input);
    for (RtfToken t = tokenizer.next(); t.type != RtfToken::End; t = tokenizer.next()) {
        // Both flags speak of the token before this one. They are taken over and reset first, so
        // that a \* counts only for the control word right behind it.
        const bool star = m_star;
        const bool atGroupStart = m_atGroupStart;
        m_star = false;
        m_atGroupStart = t.type == RtfToken::GroupStart;
        switch (t.type) {
        case RtfToken::GroupStart:
            m_skipChars = 0;
            pushGroup();
            break;
        case RtfToken::GroupEnd:
            m_skipChars = 0;
            popGroup();
            if (depth() == 0)
                return finish();   // the document's group is closed: what follows is not part of it
            break;
        case RtfToken::ControlWord:
            // A skipped control word counts as one character, whatever its length, and so do a
            // symbol, a hex byte and a whole \bin block. Only plain text is counted byte by byte.
            if (m_skipChars > 0) {
                --m_skipChars;
                break;
            }
            m_star = star;
            controlWord(t.word, t.hasParam, t.param);
            m_star = false;
            break;
        case RtfToken::ControlSymbol:
            if (m_skipChars > 0) {
                --m_skipChars;
                break;
            }
            m_atGroupStartBeforeStar = atGroupStart;
            controlSymbol(t.word[0]);
            break;
        case RtfToken::Text: {
            QByteArrayView text = t.data;
            if (m_skipChars > 0) {
                // With one character owed, ?abc leaves abc. A run shorter than the count is
                // dropped whole, and the rest is owed by the next token.
                const qsizetype n = std::min<qsizetype>(m_skipChars, text.size());
                m_skipChars -= int(n);
                text = text.sliced(n);
            }
            if (!text.isEmpty())
                destinationText(text);
            break;
        }
        case RtfToken::HexByte: {
            if (m_skipChars > 0) {
                --m_skipChars;
                break;
            }
            const char b = char(t.byte);
            // In a picture a hex byte is a byte of data. Sent on as text, it would itself be taken
            // for a hex digit.
            if (state().dest == Dest::Picture)
                m_picture->binary(QByteArrayView(&b, 1));
            else
                destinationText(QByteArrayView(&b, 1));
            break;
        }
        case RtfToken::Binary:
            if (m_skipChars > 0) {
                --m_skipChars;
                break;
            }
            if (state().dest == Dest::Picture)
                m_picture->binary(t.data);
            break;
        case RtfToken::End:
            break;
        }
    }
    // Reached when the input ends before the document's group is closed.
    finish();
}

void Reader::finish()
{
    // A truncated file: close what is open so that fields and pictures still end.
    while (depth() > 0)
        popGroup();
    // Waiting bytes go in before the tables and the builder are closed, or the last characters
    // would be missing.
    flushMultiByte();
    m_out.applyBlockFormat(state().para);
    m_tables.finish();
    m_out.finish();
    // The provider shares ownership of the store, so the document can still decode its pictures
    // after this reader is gone.
    if (!m_pictures->isEmpty())
        RtfPictureStore::serve(m_pictures, *m_result.document);
}

void Reader::pushGroup()
{
    // The stack holds at most maxGroupDepth + 1 states, the outermost among them. Groups beyond
    // that all work on the top state, so what ShallowState does not hold, such as bold, stays
    // changed when they close.
    if (int(m_stack.size()) > m_limits.maxGroupDepth) {
        const GroupState &s = state();
        const ShallowState now{s.dest, s.chars.hidden, s.chars.anchor, s.listText, s.chars.anchorTag};
        if (!m_overflow.empty() && (m_overflow.back().sameState(now) || m_overflow.size() >= kMaxShallowStates))
            ++m_overflow.back().groups;
        else
            m_overflow.push_back(now);
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(m_stack.back());
}

void Reader::popGroup()
{
    // Groups past the limit are the innermost ones, so they close before any entry of m_stack
    // does.
    if (m_overflowDepth > 0) {
        const ShallowState shallow = m_overflow.back();
        if (--m_overflow.back().groups == 0)
            m_overflow.pop_back();
        --m_overflowDepth;
        GroupState &s = state();
        // A picture opened past the limit is dropped and not shown; its object goes together with
        // its destination.
        if (s.dest == Dest::Picture && shallow.dest != Dest::Picture)
            m_picture.reset();
        s.dest = shallow.dest;
        s.chars.hidden = shallow.hidden;
        s.chars.anchor = shallow.anchor;
        s.chars.anchorTag = shallow.anchorTag;
        s.listText = shallow.listText;
        finishFields();
        finishNote();
        return;
    }
    if (m_stack.size() == 1)
        return;   // an unbalanced closing brace: reading goes on in the outermost state
    // A destination ends at the brace where inner has it and outer does not. Groups nested in it
    // have it on both sides and are simply popped. Both are references into m_stack, and inner is
    // gone after pop_back.
    const GroupState &inner = m_stack.back();
    const GroupState &outer = m_stack[m_stack.size() - 2];
    if (inner.dest == Dest::Picture && outer.dest != Dest::Picture) {
        // A copy, because finishPicture needs the picture's own formatting at a time when state()
        // must already be that of the surrounding group.
        const GroupState pictureState = inner;
        m_stack.pop_back();
        finishPicture(pictureState);
    } else if (inner.dest == Dest::Numbering && outer.dest != Dest::Numbering) {
        m_stack.pop_back();
        // Stored after the pop, since it is the surrounding group's paragraph that is numbered.
        state().para.legacyNumbering = m_lists.finishLegacy();
    } else if (inner.listText && !outer.listText) {
        m_stack.pop_back();
        // The label's last bytes may still be waiting; the end position is right only once they
        // are in the document.
        flushMultiByte();
        m_writtenLabelEnd = m_out.position();
    } else {
        m_stack.pop_back();
    }
    // Both compare with the depth after the pop, so they have to come last.
    finishFields();
    finishNote();
}

void Reader::controlWord(QByteArrayView word, bool hasParam, int param)
{
    GroupState &s = state();
    const std::optional<Word> found = lookUp(word);
    const std::optional<Kw> kw = coreWord(found);

    // Tested before a destination sees the word, so an unknown starred group is skipped inside any
    // of them, such as {\*\falt ...} in the font table. A new destination that writers mark with
    // \* must be added to known, or its group is skipped as well.
    if (m_star) {
        // In the style sheet these starred words open ordinary entries, which m_styles has to see.
        const bool styleEntry = s.dest == Dest::StyleSheet && (word == "cs" || word == "ds" || word == "ts");
        const bool known = kw && (*kw == Kw::FieldInst || *kw == Kw::ShapePict || *kw == Kw::Pict
                                  || *kw == Kw::NestTableProps || *kw == Kw::ListTable || *kw == Kw::Numbering
                                  || *kw == Kw::Footnote || *kw == Kw::FieldResult);
        if (!styleEntry && !known) {
            s.dest = Dest::Skip;
            return;
        }
    }

    switch (s.dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        m_fonts.controlWord(word, hasParam, param);
        return;
    case Dest::ColorTable:
        m_colors.controlWord(word, hasParam, param);
        return;
    case Dest::StyleSheet:
        m_styles.controlWord(word, hasParam, param);
        return;
    case Dest::Picture:
        m_picture->controlWord(word, hasParam, param);
        return;
    // The instruction is collected as text, so formatting words have no effect here. A field
    // nested in it is opened in its own right. Pictures and skipped destinations are dropped, or
    // their data would end up in the instruction.
    case Dest::FieldInst:
        if (kw == Kw::Field)
            m_fields.open(depth());
        else if (kw == Kw::Unicode && hasParam && m_fields.instructionChar(QChar(char16_t(param))))
            m_skipChars = s.uc;
        else if (kw && (*kw == Kw::Pict || *kw == Kw::SkipDest))
            s.dest = Dest::Skip;
        return;
    case Dest::Note:
        if (kw)
            noteWord(*kw, hasParam, param);
        return;
    case Dest::ListTable:
    case Dest::Numbering:
        listWord(kw, word, hasParam, param);
        return;
    case Dest::Body:
        break;
    }
    if (kw == Kw::ListTable) {   // a list table, or a list or list instance out of its table
        s.dest = Dest::ListTable;
        // Four words share this Kw, so the word itself goes along: it tells which table or entry
        // begins.
        m_lists.tableWord(word, hasParam, param);
    } else if (kw)
        bodyWord(*kw, hasParam, param);
    else if (found)
        ownedWord(*found, hasParam, param);
}

// A body word that a destination class owns.
void Reader::ownedWord(Word word, bool hasParam, int param)
{
    GroupState &s = state();
    switch (word.owner) {
    case Owner::Core: return;
    case Owner::Notes: return m_notes.controlWord(RtfNotes::Word(word.code));
    case Owner::Table:
        if (!s.nestedRowProps)
            m_tables.controlWord(RtfTableBuilder::Word(word.code), hasParam, param);
        return;
    case Owner::Border: {
        // The side named last, a cell's or the paragraph's, is the one the word describes.
        const auto border = RtfBorderWord(word.code);
        // The tables are offered the word first, and the paragraph takes it when they decline.
        if (s.nestedRowProps || !m_tables.borderWord(border, hasParam, param))
            paragraphBorderWord(s.para, border, hasParam, param);
        return;
    }
    }
}

void Reader::bodyWord(Kw kw, bool hasParam, int param)
{
    GroupState &s = state();
    switch (kw) {
    case Kw::FontTable: s.dest = Dest::FontTable; return;
    case Kw::ColorTable: s.dest = Dest::ColorTable; return;
    case Kw::StyleSheet: s.dest = Dest::StyleSheet; return;
    case Kw::SkipDest: s.dest = Dest::Skip; return;
    // The group stays in the body, so the \pict inside is read as usual. Its counterpart
    // \nonshppict is a SkipDest, which keeps the same picture from showing twice.
    case Kw::ShapePict: return;
    case Kw::NestTableProps: s.nestedRowProps = true; return;
    case Kw::Numbering: s.dest = Dest::Numbering; return;
    case Kw::ListText:
        s.listText = true;
        // The positions of an earlier label must go, since beforeContent notes a start only while
        // it is negative.
        m_writtenLabelStart = m_writtenLabelEnd = -1;
        return;
    case Kw::Pict:
        s.dest = Dest::Picture;
        m_picture = std::make_unique<RtfPicture>(m_limits.maxPictureBytes);
        return;
    case Kw::Field:
        m_fields.open(depth());
        return;
    case Kw::FieldInst:
        // An instruction outside any field is skipped, or it would appear as text.
        s.dest = m_fields.isOpen() ? Dest::FieldInst : Dest::Skip;
        return;
    case Kw::FieldResult:
        startFieldResult();
        return;
    case Kw::Ansi: m_documentCodePage = 1252; return;
    case Kw::Mac: m_documentCodePage = 10000; return;
    case Kw::Pc: m_documentCodePage = 437; return;
    case Kw::Pca: m_documentCodePage = 850; return;
    case Kw::AnsiCpg:
        if (hasParam && param > 0)
            m_documentCodePage = param;
        return;
    case Kw::DefaultFont:
        m_defaultFont = param;
        m_out.setDefaultFont(param);
        return;
    case Kw::Uc: s.uc = std::clamp(param, 0, 16); return;
    case Kw::Unicode:
        if (hasParam) {
            charToBody(m_codePages.pictorialChar(codePage(), char16_t(param < 0 ? param + 65536 : param)));
            m_skipChars = s.uc;
        }
        return;
    case Kw::Par: endParagraph(); return;
    case Kw::Sect: endParagraph(); return;
    case Kw::Page: endParagraph(true); return;
    case Kw::Footnote: startNote(); return;
    case Kw::NoteMark: noteMark(); return;
    case Kw::Cell:
        // Nested tables are not built. Their cells, closed by \cell at a level above 1 or by
        // \nestcell, end as paragraphs, and their row ends do nothing.
        if (s.para.tableLevel > 1)
            return endParagraph();
        // The waiting bytes belong to the cell that ends here, not to the next one.
        flushMultiByte();
        m_tables.endCell(s.para);
        m_paragraphStarted = false;
        return;
    case Kw::Row:
        if (s.para.tableLevel > 1)
            return;
        flushMultiByte();
        m_tables.endRow();
        m_paragraphStarted = false;
        return;
    case Kw::NestCell: endParagraph(); return;
    case Kw::NestRow: return;
    default:
        // What is left is a symbol or formatting. A word that is neither, such as \ftnalt outside
        // a note, has no effect.
        if (const char16_t c = symbolChar(kw))
            charToBody(c);
        else
            formatWord(kw, hasParam, param);
    }
}

// Formatting words, also replayed from the style sheet.
bool Reader::formatWord(Kw kw, bool hasParam, int param)
{
    RtfCharProps &c = state().chars;
    RtfParaProps &p = state().para;
    // A toggle is on without a number or with any number but 0: \b and \b1 set bold, \b0 clears
    // it.
    const bool on = !hasParam || param != 0;
    switch (kw) {
    case Kw::Plain: {
        // Being in a hot spot is not formatting: without this, a \plain inside a field's result
        // would cut the link short.
        const bool anchor = c.anchor;
        const int tag = c.anchorTag;
        c = RtfCharProps();
        c.anchor = anchor;
        c.anchorTag = tag;
        break;
    }
    case Kw::Font: c.font = param; break;
    // In half points, so the default of 24 is 12 points. \fs0 and negative sizes get it too.
    case Kw::FontSize: c.halfPoints = hasParam && param > 0 ? param : 24; break;
    case Kw::Bold: c.bold = on; break;
    case Kw::Italic: c.italic = on; break;
    case Kw::Underline: c.underline = on ? RtfCharProps::Single : RtfCharProps::NoUnderline; break;
    case Kw::UnderlineDouble: c.underline = on ? RtfCharProps::Double : RtfCharProps::NoUnderline; break;
    case Kw::UnderlineDotted: c.underline = on ? RtfCharProps::Dotted : RtfCharProps::NoUnderline; break;
    case Kw::UnderlineDash: c.underline = on ? RtfCharProps::Dashed : RtfCharProps::NoUnderline; break;
    case Kw::UnderlineWave: c.underline = on ? RtfCharProps::Wave : RtfCharProps::NoUnderline; break;
    case Kw::UnderlineWords: c.underline = on ? RtfCharProps::Words : RtfCharProps::NoUnderline; break;
    case Kw::UnderlineNone: c.underline = RtfCharProps::NoUnderline; break;
    case Kw::Strike: c.strike = on; break;
    case Kw::Super: c.vertical = on ? RtfCharProps::Super : RtfCharProps::Baseline; break;
    case Kw::Sub: c.vertical = on ? RtfCharProps::Sub : RtfCharProps::Baseline; break;
    case Kw::NoSuperSub: c.vertical = RtfCharProps::Baseline; break;
    case Kw::Up: c.vertical = hasParam && param == 0 ? RtfCharProps::Baseline : RtfCharProps::Super; break;
    case Kw::Dn: c.vertical = hasParam && param == 0 ? RtfCharProps::Baseline : RtfCharProps::Sub; break;
    case Kw::Fg: c.fg = param; break;
    // Background and highlight share one field, so the later word wins.
    case Kw::Bg:
    case Kw::Highlight: c.bg = param; break;
    case Kw::Hidden: c.hidden = on; break;
    case Kw::Caps: c.caps = on; break;
    case Kw::CharStyle:
        // A style word met while a style is replayed is ignored, so styles cannot call each other
        // without end.
        if (!m_replaying)
            applyStyle(m_styles.characterStyle(param));
        break;
    case Kw::Pard: {
        // The whole struct is replaced, so list, table, borders and tabs set before \pard are gone
        // too.
        p = RtfParaProps();
        break;
    }
    case Kw::ParStyle:
        if (!m_replaying)
            applyStyle(m_styles.paragraphStyle(param));
        break;
    case Kw::AlignLeft: p.align = RtfParaProps::Left; break;
    case Kw::AlignRight: p.align = RtfParaProps::Right; break;
    case Kw::AlignCenter: p.align = RtfParaProps::Center; break;
    case Kw::AlignJustify: p.align = RtfParaProps::Justify; break;
    // The measures are bounded here, so that later sums of them stay far from the limits of an
    // int.
    case Kw::LeftIndent: p.leftIndent = std::clamp(param, -31680, 31680); break;
    case Kw::RightIndent: p.rightIndent = std::clamp(param, -31680, 31680); break;
    case Kw::FirstIndent: p.firstIndent = std::clamp(param, -31680, 31680); break;
    case Kw::SpaceBefore: p.spaceBefore = std::clamp(param, 0, 31680); break;
    case Kw::SpaceAfter: p.spaceAfter = std::clamp(param, 0, 31680); break;
    case Kw::LineSpacing: p.lineSpacing = std::clamp(param, -31680, 31680); break;
    case Kw::LineMultiple: p.lineMultiple = on; break;
    case Kw::TabStop:
        if (hasParam && (!p.tabs || int(p.tabs->size()) < kMaxTabStops)) {
            // The outer groups' states may share this list, as copying a state copies just the
            // pointer. The stop therefore goes into a new list, and the old one comes back when
            // the group closes.
            auto tabs = std::make_shared<std::vector<int>>(p.tabs ? *p.tabs : std::vector<int>());
            tabs->push_back(std::clamp(param, 0, 31680));
            p.tabs = std::move(tabs);
        }
        break;
    case Kw::Shading: p.shading = param; break;
    case Kw::InTable: p.inTable = true; break;
    case Kw::TableLevel:
        // \itap0 leaves the table. A level above 0 puts the paragraph in a table even without
        // \intbl.
        p.tableLevel = std::max(param, 0);
        p.inTable = param > 0;
        break;
    case Kw::ListInstance: p.listInstance = std::max(param, 0); break;
    // Kept within 0 to 8, the range of the arrays per level in RtfLists.
    case Kw::ListLevel: p.listLevel = std::clamp(param, 0, RtfLists::kLevels - 1); break;
    default:
        return false;
    }
    return true;
}

// Replays a style's stored words on the current group's state, on top of what is set there;
// nothing is reset first, and a null list changes nothing. Border words go straight to the
// paragraph and past m_tables, so a style cannot alter a cell's border. Table and note words in a
// style are ignored.
void Reader::applyStyle(const std::vector<RtfStyleSheet::Word> *words)
{
    if (!words)
        return;
    m_replaying = true;
    for (const RtfStyleSheet::Word &w : *words)
        if (const std::optional<Word> word = lookUp(w.word)) {
            if (word->owner == Owner::Core)
                formatWord(Kw(word->code), w.hasParam, w.param);
            else if (word->owner == Owner::Border)
                paragraphBorderWord(state().para, RtfBorderWord(word->code), w.hasParam, w.param);
        }
    m_replaying = false;
}

// The words of the list table and of a paragraph's {\*\pn ...} numbering.
void Reader::listWord(std::optional<Kw> kw, QByteArrayView word, bool hasParam, int param)
{
    GroupState &s = state();
    const bool table = s.dest == Dest::ListTable;
    if (kw == Kw::Uc) {
        s.uc = std::clamp(param, 0, 16);
    } else if (kw == Kw::Unicode) {
        if (hasParam) {
            const char16_t c = char16_t(param < 0 ? param + 65536 : param);
            table ? m_lists.tableChar(c) : m_lists.legacyChar(c);
            m_skipChars = s.uc;
        }
    } else if (const char16_t c = kw ? symbolChar(*kw) : 0) {
        table ? m_lists.tableChar(c) : m_lists.legacyChar(c);
    } else {
        table ? m_lists.tableWord(word, hasParam, param) : m_lists.legacyWord(word, hasParam, param);
    }
}

void Reader::controlSymbol(char c)
{
    GroupState &s = state();
    switch (c) {
    case '*':
        // Only at the start of a group does \* mark a destination to skip when unknown.
        m_star = m_atGroupStartBeforeStar;
        return;
    case '\\':
    case '{':
    case '}':
        // Escaped braces and backslashes are text of whatever destination is open, such as a path
        // in a field instruction. The symbols further down count in the body alone.
        return destinationText(QByteArrayView(&c, 1));
    default:
        break;
    }
    if (s.dest != Dest::Body)
        return;
    switch (c) {
    case '~': charToBody(0x00A0); break;
    case '_': charToBody(0x2011); break;
    case '-': charToBody(0x00AD); break;   // the layout shows it only where the line breaks
    case '\t': charToBody(u'\t'); break;
    default: break;
    }
}

void Reader::destinationText(QByteArrayView bytes)
{
    // The counterpart for text of the switch in controlWord: a new destination needs a case in
    // both.
    switch (state().dest) {
    case Dest::Body:
        bytesToBody(bytes);
        break;
    case Dest::Skip:
        break;
    case Dest::FontTable:
        m_fonts.text(bytes);
        break;
    case Dest::ColorTable:
        m_colors.text(bytes);
        break;
    case Dest::StyleSheet:
        m_styles.text(bytes);
        break;
    case Dest::Picture:
        m_picture->hexText(bytes);
        break;
    case Dest::FieldInst:
        if (QString *instruction = m_fields.instruction())
            m_codePages.decode(codePage(), bytes, *instruction);
        break;
    case Dest::ListTable:
        m_lists.tableText(bytes);
        break;
    case Dest::Numbering:
        m_lists.legacyText(bytes);
        break;
    case Dest::Note:
        // Groups inside the note can hide text or change the font, so both are asked for with each
        // run.
        if (!state().chars.hidden) {
            m_scratch.clear();
            m_codePages.decode(codePage(), bytes, m_scratch);
            m_notes.text(m_scratch);
        }
        break;
    }
}

void Reader::bytesToBody(QByteArrayView bytes)
{
    const int cp = codePage();
    const RtfCharProps &props = state().chars;
    // Leaves before beforeContent, so hidden text neither starts a paragraph nor brings out its
    // label.
    if (props.hidden)
        return;
    // A character may be split over tokens: in code page 932, \'82\'a0 is one character but
    // arrives as two runs of one byte. The bytes therefore gather until other content comes or the
    // code page or formatting changes.
    if (m_codePages.isMultiByte(cp)) {
        if (!m_multiByte.isEmpty() && (cp != m_multiByteCodePage || !(props == m_multiByteProps)))
            flushMultiByte();
        if (m_multiByte.isEmpty()) {
            // Done now and not at the flush: the label has to stand before this text, and
            // flushMultiByte does not start a paragraph.
            beforeContent();
            m_multiByteCodePage = cp;
            m_multiByteProps = props;
        }
        m_multiByte.append(bytes);
        return;
    }
    flushMultiByte();
    // Three blanks give a count of 3, equal to the size, and start nothing; a single other byte in
    // the run starts the paragraph.
    beforeContent(m_paragraphStarted || bytes.count(' ') != bytes.size());
    m_scratch.clear();
    m_codePages.decode(cp, bytes, m_scratch);
    blankControlCharacters(m_scratch);
    m_out.appendText(m_scratch, props);
}

void Reader::charToBody(char16_t c)
{
    if (state().dest != Dest::Body || state().chars.hidden)
        return;
    // The waiting bytes come before this character, and before any label or position that
    // beforeContent deals with.
    flushMultiByte();
    beforeContent();
    m_out.appendChar(QChar(c), state().chars);
}

// Does nothing when no bytes wait, so whatever inserts content or asks for the position can call
// it first without a check.
void Reader::flushMultiByte()
{
    if (m_multiByte.isEmpty())
        return;
    m_scratch.clear();
    m_codePages.decode(m_multiByteCodePage, m_multiByte, m_scratch);
    blankControlCharacters(m_scratch);
    m_multiByte.clear();
    m_out.appendText(m_scratch, m_multiByteProps);
}

void Reader::beforeContent(bool startsParagraph)
{
    const RtfParaProps &p = state().para;
    // The table is told of any content, blanks included, before it is settled whether the
    // paragraph starts.
    m_tables.beforeContent(p.inTable && p.tableLevel >= 1, p.spaceBefore);
    if (m_paragraphStarted || !startsParagraph)
        return;
    if (!p.inTable || p.tableLevel < 1)
        m_tables.startParagraph(p);
    // A written label does not count as the start: m_paragraphStarted stays false through it, so
    // the text behind it still reaches startParagraph, which may replace the label. Until then
    // only the position of its first character is noted.
    if (!state().listText)
        startParagraph();
    else if (m_writtenLabelStart < 0)
        m_writtenLabelStart = m_out.position();
}

// A paragraph's first content: a list paragraph shows the label that its list computes,
// in place of the one the document wrote; without a known list the written label stays.
// The written label goes when it is still the last text: only blanks, or the paragraph and
// cell boundaries that its own \pard put in the wrong place, stand between it and the cursor.
void Reader::removeWrittenLabel(int start, int end)
{
    QTextCursor &c = m_out.cursor();
    QTextDocument &doc = *c.document();
    // Nothing is removed when no label was recorded (-1), when it is empty, or when it spans two
    // blocks: taking out a block boundary would join paragraphs.
    if (start < 0 || start >= end || end > c.position() || doc.findBlock(start) != doc.findBlock(end))
        return;
    for (int i = end; i < c.position(); ++i) {
        // Qt's text document keeps 0xFDD0 and 0xFDD1 at the boundaries of cells, and its paragraph
        // separator counts as a space.
        const QChar ch = doc.characterAt(i);
        if (!ch.isSpace() && ch != QChar(0xFDD0) && ch != QChar(0xFDD1))
            return;
    }
    // A cursor of its own leaves the builder's without a selection. Qt moves the builder's cursor
    // along when the text before it goes.
    QTextCursor written(&doc);
    written.setPosition(start);
    written.setPosition(end, QTextCursor::KeepAnchor);
    written.removeSelectedText();
}

void Reader::startParagraph()
{
    m_paragraphStarted = true;
    const RtfParaProps &p = state().para;
    // Read and cleared in one step, so a position serves one paragraph at most and cannot make a
    // later one lose text.
    const int writtenStart = std::exchange(m_writtenLabelStart, -1);
    const int writtenEnd = std::exchange(m_writtenLabelEnd, -1);
    const std::optional<QString> label = m_lists.nextLabel(p.listInstance, p.listLevel, p.legacyNumbering);
    if (!label)
        return;
    removeWrittenLabel(writtenStart, writtenEnd);
    RtfCharProps props = state().chars;
    // A field's result can run over several paragraphs; the labels at their starts are not
    // formatted as part of it.
    props.anchor = false;
    m_out.appendText(*label, props);
}

void Reader::endParagraph(bool pageBreak)
{
    if (state().dest != Dest::Body)
        return;
    flushMultiByte();
    // Starts the paragraph even when it has no text, so that an empty list paragraph still gets
    // its label and moves the counter on.
    beforeContent();
    m_out.endParagraph(state().para, pageBreak);
    m_paragraphStarted = false;
}

void Reader::startFieldResult()
{
    GroupState &s = state();
    if (!m_fields.isOpen() || s.dest != Dest::Body)
        return;
    if (const std::optional<int> tag = m_fields.resultTag()) {
        // Both come before the position is read, so waiting text and the paragraph's label lie
        // outside the hot spot.
        flushMultiByte();
        beforeContent();
        m_fields.startHotSpot(*tag, m_out.position());
        s.chars.anchor = true;
        s.chars.anchorTag = *tag;
    }
}

void Reader::finishFields()
{
    // A loop, since a single brace can end more than one field.
    while (m_fields.innermostEndsAt(depth())) {
        std::optional<HotSpotRange> spot = m_fields.close();
        if (!spot)
            continue;
        flushMultiByte();
        // Read after the flush, so the result's last bytes are within the range. An empty result
        // gives no hot spot.
        spot->end = m_out.position();
        if (spot->end > spot->start)
            m_result.hotSpots.push_back(*spot);
    }
}

void Reader::finishPicture(const GroupState &pictureState)
{
    // Moved out first, so m_picture is empty afterwards even when the picture is not shown.
    std::unique_ptr<RtfPicture> picture = std::move(m_picture);
    if (!picture || state().dest != Dest::Body || pictureState.chars.hidden)
        return;
    flushMultiByte();
    beforeContent();
    const QSize size = displaySize(picture->info());
    // Widened before the product: 50000 by 50000 is 2500000000, too much for an int.
    const qint64 pixels = qint64(size.width()) * size.height();
    // The budget is asked first, because looksDrawable may have to decode the picture. A picture
    // refused by either test uses none of the budget and keeps its place as a frame.
    if (m_picturePixels + pixels <= m_limits.maxPicturePixels
        && RtfPictureStore::looksDrawable(picture->info(), picture->data())) {
        m_picturePixels += pixels;
        m_out.insertImage(m_pictures->add(picture->info(), picture->data()), size, pictureState.chars);
        return;
    }
    m_out.insertFrame(size, pictureState.chars);
}

void Reader::startNote()
{
    // The note ends when the depth falls below the one given here, that of the \footnote group. A
    // note inside a note is skipped with all it holds.
    state().dest = m_notes.startNote(depth()) ? Dest::Note : Dest::Skip;
}

void Reader::noteMark()
{
    if (state().chars.hidden)
        return;
    flushMultiByte();
    beforeContent();
    // Whether the mark is an endnote's is known only from the \ftnalt inside the note that
    // follows. So the next footnote's number is written now, and its range is kept for finishNote
    // to correct.
    m_markStart = m_out.position();
    for (QChar c : m_notes.nextFootnoteMark())
        m_out.appendChar(c, state().chars);
    m_markEnd = m_out.position();
}

void Reader::noteWord(Kw kw, bool hasParam, int param)
{
    GroupState &s = state();
    switch (kw) {
    case Kw::Endnote: m_notes.markEndnote(); return;
    // A note is shown as plain text in a tooltip: paragraph ends become line breaks, cell ends
    // become blanks.
    case Kw::Par: case Kw::Sect: case Kw::Page: m_notes.text(u"\n"); return;
    case Kw::Cell: case Kw::NestCell: m_notes.text(u" "); return;
    case Kw::Unicode:
        if (hasParam) {
            const QChar c(m_codePages.pictorialChar(codePage(), char16_t(param < 0 ? param + 65536 : param)));
            if (!s.chars.hidden)
                m_notes.text(QStringView(&c, 1));
            m_skipChars = s.uc;
        }
        return;
    case Kw::Uc: s.uc = std::clamp(param, 0, 16); return;
    // The groups of these words stay in the note, so a field's result is read as note text, while
    // its instruction is skipped below.
    case Kw::NoteMark: case Kw::FieldResult: case Kw::Field: case Kw::ShapePict: return;
    case Kw::Footnote: case Kw::SkipDest: case Kw::Pict: case Kw::FieldInst:
    case Kw::FontTable: case Kw::ColorTable: case Kw::StyleSheet:
        s.dest = Dest::Skip;
        return;
    default:
        if (const char16_t c = symbolChar(kw)) {
            const QChar shown(c == u'\t' || c == QChar::LineSeparator ? u' ' : c);
            m_notes.text(QStringView(&shown, 1));
        } else {
            // A note shows no formatting, but \v and \f must still be followed: they decide what
            // is hidden and which code page decodes the text.
            formatWord(kw, hasParam, param);
        }
    }
}

void Reader::finishNote()
{
    if (!m_notes.noteEndsAt(depth()))
        return;
    // Closed before the mark is looked at, because a note left open would make startNote refuse
    // the ones after it.
    const RtfNotes::Note note = m_notes.finishNote();
    const QString &mark = note.mark;
    if (m_markStart < 0)
        return;   // a note without an automatic mark: there is nowhere to show its text
    QTextCursor c = m_out.cursor();
    // An endnote's mark was written as the next footnote's; renumber it while it is the last text.
    if (note.endnote && m_markEnd == c.position()) {
        // After two footnotes the mark reads 3; for the first endnote, in the default style, it
        // becomes i. The selection is replaced in its own format, and m_markEnd follows the new
        // length.
        c.setPosition(m_markStart);
        c.setPosition(m_markEnd, QTextCursor::KeepAnchor);
        const QTextCharFormat format = c.charFormat();
        c.insertText(mark, format);
        m_markEnd = m_markStart + int(mark.size());
    }
    c.setPosition(m_markStart);
    c.setPosition(m_markEnd, QTextCursor::KeepAnchor);
    // Merging a format that holds just the tooltip leaves the mark's other formatting as it is.
    QTextCharFormat tip;
    tip.setToolTip(note.text.trimmed());
    c.mergeCharFormat(tip);
    // Forgotten, so that a later note without a mark cannot put its text on this one.
    m_markStart = m_markEnd = -1;
}

bool looksLikeRtf(QByteArrayView input)
{
    // Blanks and line ends in front are passed over; anything else before {\rtf makes the input
    // plain text.
    qsizetype i = 0;
    while (i < input.size() && (input[i] == ' ' || input[i] == '\t' || input[i] == '\r' || input[i] == '\n'))
        ++i;
    return input.sliced(i).startsWith("{\\rtf");
}

void readPlainText(QByteArrayView input, QTextDocument &document)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(input);
    // Latin-1 has a character for each byte, so this second try cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(input);
    // The pairs go first: replacing the single \r before them would turn each \r\n into two line
    // breaks.
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text.replace(u'\r', u'\n');
    QTextCursor cursor(&document);
    ParagraphBounds().insertText(cursor, text, QTextCharFormat());
}

} // namespace

ReadDocument RtfReader::read(QByteArrayView rtf, const RtfLimits &limits)
{
    ReadDocument result;
    result.document = std::make_unique<QTextDocument>();
    // Otherwise the document would record its own loading as steps to undo.
    result.document->setUndoRedoEnabled(false);
    if (!looksLikeRtf(rtf)) {
        readPlainText(rtf, *result.document);
    } else {
        Reader reader(limits, result);
        reader.read(rtf);
    }
    // Only now: a document with a layout lays itself out again on every insertion. A layout
    // made for a document without a page size lays out nothing: the document is laid out
    // once, when it gets the width it is shown at, not first at no width at all.
    result.document->setPageSize(QSizeF(0, 0));
    PictureFrameObject::registerOn(result.document.get());
    return result;
}

ReadDocument readRtf(QByteArrayView rtf)
{
    return RtfReader::read(rtf);
}
