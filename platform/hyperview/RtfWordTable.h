#pragma once

#include <QByteArrayView>

#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>

// The control words one destination owns, each with the destination's own code for it:
// a word's meaning is found with one lookup, not a chain of comparisons.
template <typename Code>
class RtfWordTable
{
public:
    using Entry = std::pair<const std::string_view, Code>;

    RtfWordTable(std::initializer_list<Entry> words) : m_words(words.begin(), words.end()) {}

    const Code *find(QByteArrayView word) const
    {
        auto found = m_words.find(std::string_view(word.data(), size_t(word.size())));
        return found == m_words.end() ? nullptr : &found->second;
    }

    auto begin() const { return m_words.begin(); }
    auto end() const { return m_words.end(); }

private:
    std::unordered_map<std::string_view, Code> m_words;
};
