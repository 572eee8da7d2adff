#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A pattern of the engine's LIKE: "*" any run of characters, "?" one
// character, "#" one digit, "[abc]", "[a-z]" and "[!a]" one character of (or
// not of) a set; letter case is ignored. "[*]" matches a literal star.
class LikePattern
{
public:
    // Throws error 3075 for a malformed pattern (an unclosed or reversed set).
    explicit LikePattern(const QString &pattern);

    bool matches(const QString &text) const;
    // The same, given the text beside its folded form (foldCase), as a searched column keeps it.
    bool matches(QStringView text, QStringView folded) const;

    // For a pattern "*term*" whose term holds no character of pattern meaning: the folded
    // term. Exactly the texts whose folded form contains it match such a pattern.
    std::optional<QString> containedTerm() const;

    // The text with the letter case of each unit folded, as the pattern compares characters.
    static QString foldCase(QStringView text);
    // The same into `to`, which holds text.size() units.
    static void foldCase(QStringView text, QChar *to);

private:
    struct Token {
        enum Kind { Any, One, Digit, Char, Set } kind;
        QChar ch;  // folded
        std::vector<std::pair<QChar, QChar>> ranges;
        bool negated = false;

        bool matches(QChar c, QChar folded) const;
    };
    std::vector<Token> m_tokens;
};
