#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One lexical unit of an RTF stream. Text and binary data point into the
// tokenizer's input, which must outlive the token.
struct RtfToken {
    enum Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary };
    Type type = End;
    QByteArrayView word;     // ControlWord: the letters; ControlSymbol: the one character
    bool hasParam = false;
    int param = 0;           // clamped to the int range
    QByteArrayView data;     // Text: a run of literal bytes (no CR/LF); Binary: the \bin bytes
    unsigned char byte = 0;  // HexByte
};

// Splits RTF bytes into tokens, in one pass and without look-back. Control words
// longer than kMaxWordLength letters are cut there; \binN takes at most what is left of the input.
class RtfTokenizer
{
public:
    static constexpr int kMaxWordLength = 32;

    explicit RtfTokenizer(QByteArrayView input) : m_p(input.data()), m_end(input.data() + input.size()) {}

    RtfToken next();
    bool atEnd() const { return m_p >= m_end; }

private:
    void readControl(RtfToken &t);

    const char *m_p;
    const char *m_end;
};
