#pragma once
// The compiled lexicon file (".zlx"): a 24-byte header and a zlib stream holding the
// front-coded word list in code page 1252. Only read here; every header value bounds the
// decoding, and a body that does not fit them is a lexicon that cannot be loaded.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

constexpr uint32_t kCompiledLexiconMagic = 0xBFE54C02;
constexpr size_t kCompiledLexiconHeaderSize = 24;
// A larger store is refused rather than allocated.
constexpr uint32_t kMaxCompiledLexiconStore = 256u << 20;

struct CompiledLexiconWord
{
    AnsiString Word; // code page 1252
    // With the split flag, a known misspelling's corrections.
    std::vector<AnsiString> Corrections;
};

bool HasCompiledLexiconMagic(std::string_view bytes);
// Nothing when the magic, header, stream or body is damaged.
std::optional<std::vector<CompiledLexiconWord>> DecodeCompiledLexicon(std::string_view bytes);

// The byte with its case toggled by the 1252 case mapping (made upper case when that
// changes it, else lower case).
uint8_t ToggleCase1252(uint8_t byte);
