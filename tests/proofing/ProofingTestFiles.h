#pragma once
// Small spellcheck folders for the proofing tests: a temporary folder, configuration and
// lexicon files written into it, and a compiled-lexicon encoder of the tests' own.
#include "foundation/archives/ZlibBlocks.h"
#include "platform/Unicode.h"
#include "proofing/SpellConfigFile.h"

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

struct SpellFolder
{
    QTemporaryDir dir;

    WideString Path(const std::u16string &name) const
    {
        return dir.path().toStdU16String() + u"/" + name;
    }
    WideString Folder() const { return dir.path().toStdU16String() + u"/"; }
    void Write(const std::u16string &name, const std::string &bytes) const
    {
        std::ofstream(platform::WideToUtf8(Path(name)), std::ios::binary) << bytes;
    }
    std::string Read(const std::u16string &name) const
    {
        std::ifstream in(platform::WideToUtf8(Path(name)), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A configuration of the own engine with text lexicons.
    void WriteConfig(const std::u16string &name, int32_t language, std::vector<WideString> fixed,
                     std::vector<WideString> editable = {}) const
    {
        SpellConfig config;
        config.Language = language;
        config.FixedLexicons = std::move(fixed);
        config.EditableLexicons = std::move(editable);
        (void)WriteSpellConfig(Path(name), config);
    }
};

inline void PutU32(std::string &out, uint32_t v)
{
    for (int s = 0; s < 32; s += 8)
        out.push_back(static_cast<char>(v >> s & 0xFF));
}

// One stored word of a compiled lexicon: its bytes as written in the body (the 0x00
// toggle included), and the prefix length taken from the previous word.
struct StoredWord
{
    std::string Suffix;
    int Prefix = -1; // -1: no prefix byte
};

// The header's values can be overridden to make damaged files.
inline std::string EncodeZlx(const std::vector<StoredWord> &words, bool split, uint32_t count,
                             uint32_t store, int32_t bodyLength = -1)
{
    std::string body;
    for (const StoredWord &w : words) {
        if (w.Prefix >= 0)
            body.push_back(static_cast<char>(w.Prefix));
        body += w.Suffix;
        body.push_back('\x7F');
    }
    std::string out;
    PutU32(out, 0xBFE54C02);
    PutU32(out, count);
    PutU32(out,
           bodyLength < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(bodyLength));
    PutU32(out, store);
    PutU32(out, 0);
    out.push_back(split ? 1 : 0);
    out.append(3, '\0');
    return out + DeflateBlock(body);
}
