#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <map>
#include <memory>

// Turns the bytes of a Windows code page into Unicode. Single-byte code pages go
// through a table built once from iconv; multi-byte ones through iconv itself.
// Code page 42 is the Symbol font's own encoding.
class RtfCodePages
{
public:
    static constexpr int kSymbol = 42;
    static constexpr int kPictorial = 43;   // Wingdings and the like: bullets mapped, the rest kept

    // A character of a pictorial font written as \u in the private-use area (U+F0xx).
    char16_t pictorialChar(int codePage, char16_t c);

    RtfCodePages();
    ~RtfCodePages();
    RtfCodePages(const RtfCodePages &) = delete;
    RtfCodePages &operator=(const RtfCodePages &) = delete;

    // True when a character may take more than one byte (the bytes must be decoded together).
    bool isMultiByte(int codePage);
    void decode(int codePage, QByteArrayView bytes, QString &out);

    // The code page that a font's \fcharset stands for; 0 when it means "the document's".
    static int codePageOfCharset(int charset);

private:
    struct Table;
    const Table &table(int codePage);

    std::map<int, std::unique_ptr<Table>> m_tables;
};
