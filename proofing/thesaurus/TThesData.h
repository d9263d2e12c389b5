#pragma once
// One loaded thesaurus. The file is kept whole as UTF-8 bytes and every headword points
// at its block of meaning lines inside it, so a lookup copies nothing until a meaning is
// shown. The headwords are sorted case-blind.
//
// Our own files begin with a UTF-8 byte order mark; the system's thesauri instead name
// their encoding on the first line. After that both hold entries: a header line "word|N"
// followed by N meaning lines "(part of speech)|synonym|synonym (remark)|...".
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Larger files are not read.
constexpr size_t kMaxThesaurusBytes = size_t(64) << 20;

class TThesData
{
public:
    struct Headword
    {
        WideString Word;
        uint32_t Block = 0;  // byte offset of the first meaning line
        uint32_t Length = 0; // bytes up to the end of the last meaning line
    };

    // An empty thesaurus.
    TThesData() = default;
    // Parses the file's bytes. A malformed entry ends the parse; the entries before it
    // are kept and Damaged tells. A file of more than two bytes that neither begins with
    // the byte order mark nor names an encoding iconv knows is damaged and has none.
    static TThesData Parse(std::string_view file);

    bool Damaged() const { return damaged_; }
    const std::vector<Headword> &Headwords() const { return headwords_; }
    // The index of the word among the headwords (case-blind), -1 when absent.
    int32_t IndexOf(std::u16string_view word) const;
    // The headword's meaning lines, decoded.
    std::vector<WideString> Meanings(size_t index) const;

private:
    void ParseEntries();

    std::string text_;
    std::vector<Headword> headwords_;
    bool damaged_ = false;
};
