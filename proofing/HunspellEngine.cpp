/*
 * Wraps one hunspell dictionary handle and translates words between UTF-16 and the dictionary's
 * encoding. Open makes the handle and fixes the encoding name once; Spell and Suggest then encode
 * the word, ask the library and, for suggestions, decode the answers. UTF-8 dictionaries skip
 * iconv altogether, which an empty encoding name signals.
 */
#include "proofing/HunspellEngine.h"

#include "platform/Unicode.h"
#include "proofing/SpellConfigFile.h"

#include <hunspell/hunspell.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>

namespace {

// Dashes and underscores are removed only for comparing. "ISO8859-15" becomes "ISO885915", whose
// part after the seventh character gives "ISO-8859-15"; other names are returned unchanged.
AnsiString IconvName(const char *encoding)
{
    AnsiString name = encoding != nullptr ? encoding : "";
    AnsiString upper;
    for (char c : name)
        if (c != '-' && c != '_')
            upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (upper.empty() || upper == "UTF8")
        return {};
    // hunspell writes "ISO8859-1"; iconv knows "ISO-8859-1".
    if (upper.rfind("ISO8859", 0) == 0)
        return "ISO-8859-" + upper.substr(7);
    return name;
}

// Converts between encodings; false when a character has no form in the target.
bool Convert(const AnsiString &to, const AnsiString &from, std::string_view in, AnsiString &out)
{
    // iconv_open takes the target encoding first.
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // Four output bytes for each input byte, plus a few spare, leave room for growth: 5 bytes get
    // a buffer of 28.
    out.assign(in.size() * 4 + 8, '\0');
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = in.size();
    char *dst = out.data();
    size_t dstLeft = out.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // A conversion that stopped halfway is rejected whole, so no shortened word reaches the
    // dictionary.
    if (result == static_cast<size_t>(-1) || srcLeft != 0)
        return false;
    out.resize(out.size() - dstLeft);
    return true;
}

} // namespace

WideString AffixPathOf(const WideString &dicPath)
{
    const size_t dot = dicPath.find_last_of(u'.');
    const size_t slash = dicPath.find_last_of(u'/');
    // A dot counts only in the file name: "/d.v2/en" becomes "/d.v2/en.aff", while "/d/en.dic"
    // becomes "/d/en.aff".
    const WideString base = dot != WideString::npos && (slash == WideString::npos || dot > slash)
                                ? dicPath.substr(0, dot)
                                : dicPath;
    return base + u".aff";
}

std::unique_ptr<HunspellEngine> HunspellEngine::Open(const WideString &affPath,
                                                     const WideString &dicPath)
{
    if (!FileExists(affPath) || !FileExists(dicPath))
        return nullptr;
    Hunhandle *handle = Hunspell_create(platform::WideToUtf8(affPath).c_str(),
                                        platform::WideToUtf8(dicPath).c_str());
    if (handle == nullptr)
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it. The engine owns the
    // handle from here on.
    return std::unique_ptr<HunspellEngine>(
        new HunspellEngine(handle, IconvName(Hunspell_get_dic_encoding(handle))));
}

HunspellEngine::HunspellEngine(Hunhandle *handle, AnsiString encoding)
    : handle_(handle), encoding_(std::move(encoding))
{
}

HunspellEngine::~HunspellEngine()
{
    Hunspell_destroy(handle_);
}

bool HunspellEngine::Encode(std::u16string_view word, AnsiString &out) const
{
    out = platform::WideToUtf8(word);
    if (encoding_.empty())
        return true;
    AnsiString converted;
    if (!Convert(encoding_, "UTF-8", out, converted))
        return false;
    out = std::move(converted);
    return true;
}

WideString HunspellEngine::Decode(std::string_view bytes) const
{
    if (encoding_.empty())
        return platform::Utf8ToWide(bytes);
    AnsiString utf8;
    return Convert("UTF-8", encoding_, bytes, utf8) ? platform::Utf8ToWide(utf8) : WideString();
}

bool HunspellEngine::Spell(std::u16string_view word) const
{
    AnsiString bytes;
    // A word that the encoding cannot express counts as misspelled without asking hunspell.
    return Encode(word, bytes) && Hunspell_spell(handle_, bytes.c_str()) != 0;
}

std::vector<WideString> HunspellEngine::Suggest(std::u16string_view word) const
{
    AnsiString bytes;
    if (!Encode(word, bytes))
        return {};
    char **list = nullptr;
    const int n = Hunspell_suggest(handle_, &list, bytes.c_str());
    std::vector<WideString> out;
    for (int i = 0; i < n; ++i) {
        // A suggestion that cannot be decoded comes back empty and is left out.
        WideString s = Decode(list[i]);
        if (!s.empty())
            out.push_back(std::move(s));
    }
    // The strings belong to hunspell and are freed with the count it returned; out holds converted
    // copies.
    if (list != nullptr)
        Hunspell_free_list(handle_, &list, n);
    return out;
}
