#pragma once
// The linked hunspell library through its C interface: one handle per dictionary, words
// passed in the dictionary's own encoding (the SET line of its ".aff").
#include "platform/StringTypes.h"

#include <memory>
#include <vector>

struct Hunhandle;

class HunspellEngine
{
public:
    // Nothing when either file is missing or the library gives no handle.
    static std::unique_ptr<HunspellEngine> Open(const WideString &affPath,
                                                const WideString &dicPath);
    ~HunspellEngine();
    HunspellEngine(const HunspellEngine &) = delete;
    HunspellEngine &operator=(const HunspellEngine &) = delete;

    bool Spell(std::u16string_view word) const;
    std::vector<WideString> Suggest(std::u16string_view word) const;

private:
    HunspellEngine(Hunhandle *handle, AnsiString encoding);
    // Nothing when the word cannot be written in the dictionary's encoding.
    bool Encode(std::u16string_view word, AnsiString &out) const;
    WideString Decode(std::string_view bytes) const;

    Hunhandle *handle_;
    AnsiString encoding_; // iconv name; empty for UTF-8
};

// The affix file of a dictionary: its path with the extension ".aff".
WideString AffixPathOf(const WideString &dicPath);
