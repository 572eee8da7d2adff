#pragma once

#include <QString>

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

private:
    struct Token {
        enum Kind { Any, One, Digit, Char, Set } kind;
        QChar ch;
        std::vector<std::pair<QChar, QChar>> ranges;
        bool negated = false;

        bool matches(QChar c) const;
    };
    std::vector<Token> m_tokens;
};
