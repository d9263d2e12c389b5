/*
 * Translates between a SpellConfig and an ini file with a general section and two numbered lexicon
 * lists. Settings equal to the reader's defaults are left out on writing, so the defaults in
 * ReadSpellConfig and the conditions in WriteSpellConfig must change together. Lexicon names go
 * through BareFileName in both directions, so a folder in a name is dropped on reading as well as
 * on writing.
 */
#include "proofing/SpellConfigFile.h"

#include "foundation/settings/TIniFile.h"
#include "platform/Unicode.h"

#include <string>

namespace {

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kHunspellEngine = "hunspell";
constexpr int32_t kMaxLexiconCount = 4096;

std::vector<WideString> ReadLexiconList(TIniFile &ini, std::string_view section)
{
    ini.SelectSection(section);
    const int32_t count = ini.ReadInteger("Count", 0, kMaxLexiconCount, 0);
    std::vector<WideString> names;
    // Keys count from 1. A missing or empty entry is skipped, so the result can be shorter than
    // Count.
    for (int32_t i = 1; i <= count; ++i) {
        const WideString name =
            BareFileName(platform::Utf8ToWide(ini.ReadString("Lexicon" + std::to_string(i), "")));
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

void WriteLexiconList(TIniFile &ini, std::string_view section, const std::vector<WideString> &names)
{
    ini.SelectSection(section);
    // An empty list gets no Count; the reader's default of 0 then gives an empty list again.
    if (!names.empty())
        ini.WriteInteger("Count", static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        ini.WriteString("Lexicon" + std::to_string(i + 1),
                        platform::WideToUtf8(BareFileName(names[i])));
}

} // namespace

WideString BareFileName(const WideString &path)
{
    // Either separator counts: "a/b\c.zlx" gives "c.zlx". A path that ends in a separator gives an
    // empty name.
    const size_t slash = path.find_last_of(u"/\\");
    return slash == WideString::npos ? path : path.substr(slash + 1);
}

WideString InFolder(const WideString &folder, const WideString &name)
{
    if (folder.empty() || folder.back() == u'/')
        return folder + name;
    return folder + u'/' + name;
}

int32_t ReadSpellConfigLanguage(const WideString &path)
{
    TIniFile ini(path, false);
    ini.SelectSection(kGeneral);
    return ini.ReadInteger("Language", INT32_MIN, INT32_MAX, 0);
}

std::optional<SpellConfig> ReadSpellConfig(const WideString &path)
{
    if (!FileExists(path))
        return std::nullopt;
    TIniFile ini(path, false);
    ini.SelectSection(kGeneral);
    SpellConfig config;
    config.Language = ini.ReadInteger("Language", INT32_MIN, INT32_MAX, 0);
    // 0 is also the default for an absent key, so a missing language and a stored 0 are treated
    // alike.
    if (config.Language == 0)
        return std::nullopt;
    // The comparison is exact, case included; an absent key or another name leaves Hunspell false.
    config.Hunspell = ini.ReadString("Engine", "") == kHunspellEngine;
    config.Utf = ini.ReadInteger("UTF", INT32_MIN, INT32_MAX, 1) != 0;
    config.CollectsWords = ini.ReadBool("VovurAvuzCollectsWords", true);
    config.FixedLexicons = ReadLexiconList(ini, "Fixed Lexicons");
    config.EditableLexicons = ReadLexiconList(ini, "Editable Lexicons");
    return config;
}

Status WriteSpellConfig(const WideString &path, const SpellConfig &config)
{
    TIniFile ini(path, true);
    ini.SelectSection(kGeneral);
    ini.WriteInteger("Language", config.Language);
    if (config.Hunspell)
        ini.WriteString("Engine", kHunspellEngine);
    if (!config.Utf)
        ini.WriteInteger("UTF", 0);
    if (!config.CollectsWords)
        ini.WriteInteger("VovurAvuzCollectsWords", 0);
    WriteLexiconList(ini, "Fixed Lexicons", config.FixedLexicons);
    WriteLexiconList(ini, "Editable Lexicons", config.EditableLexicons);
    return ini.Save();
}

std::vector<WideString> DefaultLexiconSet(int32_t language)
{
    // The whole language value is matched, not just its primary part, so other variants of English
    // or French get an empty set.
    switch (language) {
    case 1033:
        return {u"english.zlx", u"us.zlx"};
    case 2057:
        return {u"english.zlx", u"uk.zlx"};
    case 1036:
        return {u"fran\u00E7ais.zlx"};
    default:
        return {};
    }
}
