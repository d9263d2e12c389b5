#pragma once
// One lexicon file in memory, shared by every spell checker that names its path: a
// compiled word list (".zlx", read-only; known misspellings carry their corrections), a
// text word list (".tlx" and any other word file; editable lexicons are of this kind) or
// the empty placeholder a hunspell spell checker keeps for its ".dic".
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum class LexiconKind : uint8_t
{
    Compiled = 0,
    Text = 1,
};

// One entry found for a word: its own spelling, and for a known misspelling its
// corrections.
struct LexiconEntry
{
    WideString Word;
    std::vector<WideString> Corrections;
};

// Text files larger than this are refused as lexicons.
constexpr size_t kMaxTextLexiconBytes = 64u << 20;

class TSpellcheckLexicon
{
public:
    TSpellcheckLexicon(WideString path, LexiconKind kind) : path_(std::move(path)), kind_(kind) {}

    // Nothing when the file cannot be read or a compiled file is damaged. asText: read
    // any file that is not a compiled lexicon as a text lexicon (otherwise it gives an
    // empty compiled placeholder).
    static std::optional<TSpellcheckLexicon> Load(const WideString &path, bool asText);

    const WideString &Path() const { return path_; }
    LexiconKind Kind() const { return kind_; }
    bool Changed() const { return changed_; }
    int32_t References() const { return references_; }
    void AddReference() { ++references_; }
    // The references left.
    int32_t Release() { return --references_; }

    // Every entry equal to word but for case (text: in list order; compiled: in file order).
    std::vector<const LexiconEntry *> FindIgnoringCase(std::u16string_view word) const;
    // The words of a text lexicon, sorted case-insensitively.
    const std::vector<LexiconEntry> &Entries() const { return entries_; }
    // The largest number of spaces in a text entry (the words a multi-word entry spans).
    int32_t MostSpaces() const { return mostSpaces_; }

    void AddWord(const WideString &word);
    bool RemoveWord(const WideString &word);
    void Clear();
    // Writes a changed text lexicon atomically; the changed mark stays on failure.
    Status SaveIfChanged();

private:
    void Sort();

    WideString path_;
    LexiconKind kind_;
    bool changed_ = false;
    int32_t references_ = 0;
    int32_t mostSpaces_ = 0;
    std::vector<LexiconEntry> entries_;
};

// The lines of a text lexicon file, comments (# or ;) and empty lines dropped; dropped
// tells whether any was.
std::vector<WideString> ParseTextLexicon(std::string_view bytes, bool *dropped);
