/*
 * Turns stored differences into a language's complete settings, answers questions about them and
 * turns them back into differences. Load starts from the built-in lists and defaults and applies
 * what the section holds; Save compares the current state with those same defaults, so both must
 * take them from the same helpers. Load has to come first, as the language and user locale it sets
 * select the defaults, the section and the French spacing sets. The quote and spacing queries then
 * depend on the quote style and rule flags.
 */
#include "proofing/autocorrect/TAutocorrectLangOptions.h"

#include "foundation/languages/LanguageOptionSets.h"
#include "foundation/settings/OptionKeys.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Unicode.h"
#include "proofing/BuiltInWordLists.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr int32_t kDefaultLanguageFlags = 0x7FFFFFFF;
// Differs from the general default in bit 1, so language option 1 starts switched off for French.
constexpr int32_t kDefaultFrenchLanguageFlags = 0x7FFFFFFD;
constexpr int32_t kMaxQuoteStyle = 3;

AnsiString SectionName(int32_t language)
{
    return "Autocorrect\\" + std::to_string(language);
}

int32_t DefaultLanguageFlags(int32_t language)
{
    return language == kPrimaryFrench ? kDefaultFrenchLanguageFlags : kDefaultLanguageFlags;
}

int32_t DefaultQuotes(int32_t language)
{
    if (language == kPrimaryGerman)
        return 2;
    return language == kPrimaryFrench ? 1 : 0;
}

AnsiString ResourceName(const char *key, int32_t language)
{
    return AnsiString(key) + "_" + std::to_string(language);
}

// The replace list alone falls back to a default list; for other keys a language without a
// built-in list gets an empty one.
std::vector<WideString> BuiltInItems(const char *key, int32_t language)
{
    if (auto list = LoadBuiltInWordList(ResourceName(key, language)))
        return *list;
    if (std::string_view(key) == "RplcTxt")
        return LoadBuiltInWordList("RplcTxt_Def").value_or(std::vector<WideString>{});
    return {};
}

// The user's entries, then every built-in entry the user did not remove.
void BuildList(TAutocorrectWordList &list, TSettingsStorage &store, const char *key,
               int32_t language)
{
    std::vector<WideString> items;
    for (WideString &item : ReadWideList(store, key))
        if (!item.empty() && item[0] != u'\t')
            items.push_back(std::move(item));
    // Takes the case rule of the target list, so that a removed entry is recognised by the same
    // comparison that SaveList used when it stored the removal.
    TAutocorrectWordList removed(list.CaseSensitive());
    removed.Assign(ReadWideList(store, (AnsiString(key) + "_Rmv").c_str()));
    for (WideString &item : BuiltInItems(key, language))
        if (!removed.Contains(item))
            items.push_back(std::move(item));
    list.Assign(std::move(items));
}

// Compares in both directions: entries missing from the built-in list go under the key, built-in
// entries missing from the list go under the key with "_Rmv". BuildList reads the two back and
// arrives at the same membership.
void SaveList(const TAutocorrectWordList &list, TSettingsStorage &file, const char *key,
              int32_t language)
{
    TAutocorrectWordList builtIn(list.CaseSensitive());
    builtIn.Assign(BuiltInItems(key, language));
    std::vector<WideString> added, removed;
    for (const WideString &item : list.Items())
        if (!builtIn.Contains(item))
            added.push_back(item);
    for (const WideString &item : builtIn.Items())
        if (!list.Contains(item))
            removed.push_back(item);
    if (!added.empty())
        WriteWideList(file, key, added);
    if (!removed.empty())
        WriteWideList(file, (AnsiString(key) + "_Rmv").c_str(), removed);
}

// Each user-editable candidate of the stored string toggles its membership.
void ApplyDifferences(TCharSetW &set, const WideString &stored)
{
    for (auto ch = stored.rbegin(); ch != stored.rend(); ++ch) {
        if (!IsUserEditableSpacing(*ch))
            continue;
        // Toggling makes one string carry both additions and removals: a default character that is
        // stored gets removed, another gets added. The order does not affect the result, but a
        // character stored twice cancels itself out.
        if (!set.erase(*ch))
            set.insert(*ch);
    }
}

WideString Differences(const TCharSetW &set, const TCharSetW &defaults)
{
    WideString text;
    // The algorithm needs both ranges sorted the same way, which the sets provide. With set "(["
    // and defaults "({" the text is "[{", and toggling these two in the defaults gives the set
    // again.
    std::set_symmetric_difference(set.begin(), set.end(), defaults.begin(), defaults.end(),
                                  std::back_inserter(text));
    return text;
}

} // namespace

// Load and Save both choose the default spacing sets through this test. If they disagreed, the
// stored differences would be toggled against the wrong base.
bool TAutocorrectLangOptions::FrenchSets() const
{
    return Language == kPrimaryFrench && userLocale_ != kFrenchCanadian;
}

void TAutocorrectLangOptions::Load(int32_t languageId, TSettingsStorage &store, int32_t userLocale)
{
    Language = languageId & kPrimaryLanguageMask;
    userLocale_ = userLocale;
    LanguageOptionSet = GetLanguageOptionSet(Language);
    store.SelectSection(SectionName(Language));
    LanguageFlags = store.ReadIntDef("Flags", DefaultLanguageFlags(Language));
    RuleFlags = static_cast<uint8_t>(store.ReadIntDef("Flags2", kDefaultRuleFlags));
    // Clamped before the narrowing cast: a stored 260 would otherwise wrap to 4, outside the known
    // styles, instead of becoming 3.
    Quotes = static_cast<uint8_t>(
        std::clamp(store.ReadIntDef("Quotes", DefaultQuotes(Language)), 0, kMaxQuoteStyle));
    // The defaults must be in place before the stored strings are applied, since those toggle
    // characters relative to them.
    NoSpaceAfter = DefaultNoSpaceAfter(FrenchSets());
    NoSpaceBefore = DefaultNoSpaceBefore(FrenchSets());
    ApplyDifferences(NoSpaceAfter, store.ReadWideStr("SL"));
    ApplyDifferences(NoSpaceBefore, store.ReadWideStr("SR"));
    BuildList(CapSentEx, store, "CapSentEx", Language);
    BuildList(OtherEx, store, "OtherEx", Language);
    BuildList(ReplaceList, store, "RplcTxt", Language);
    RecomputeLongestTyped();
    // A built-in ordinal list takes precedence over a stored one. The flag records the source, and
    // Save writes the ordinals back just when they came from the settings.
    if (auto builtIn = LoadBuiltInWordList(ResourceName("Ordinals", Language))) {
        Ordinals = std::move(*builtIn);
        OrdinalsFromSettings = false;
    } else {
        Ordinals = ReadWideList(store, "Ordinals");
        OrdinalsFromSettings = true;
    }
    // A list holding a single empty line means no ordinals; clearing it lets FindCorrection return
    // at once.
    if (Ordinals.size() == 1 && Ordinals[0].empty())
        Ordinals.clear();
    ordinalsSorted_ = false;
    Answers.clear();
}

void TAutocorrectLangOptions::Save(TSettingsStorage &file) const
{
    file.SelectSection(SectionName(Language));
    file.WriteIntDef("Flags", LanguageFlags, DefaultLanguageFlags(Language));
    file.WriteIntDef("Flags2", RuleFlags, kDefaultRuleFlags);
    file.WriteIntDef("Quotes", Quotes, DefaultQuotes(Language));
    file.WriteWideStrNonEmpty("SL", Differences(NoSpaceAfter, DefaultNoSpaceAfter(FrenchSets())));
    file.WriteWideStrNonEmpty("SR", Differences(NoSpaceBefore, DefaultNoSpaceBefore(FrenchSets())));
    SaveList(CapSentEx, file, "CapSentEx", Language);
    SaveList(OtherEx, file, "OtherEx", Language);
    SaveList(ReplaceList, file, "RplcTxt", Language);
    if (OrdinalsFromSettings && !Ordinals.empty())
        WriteWideList(file, "Ordinals", Ordinals);
}

TReplaceText_Pair TAutocorrectLangOptions::GetReplacePair(int32_t index) const
{
    const WideString &entry = ReplaceList[index];
    const size_t tab = entry.find(u'\t');
    // An entry without a TAB is all typed text with an empty replacement. Further TABs after the
    // first stay in the replacement.
    if (tab == WideString::npos)
        return {entry, {}};
    return {entry.substr(0, tab), entry.substr(tab + 1)};
}

void TAutocorrectLangOptions::AddReplacement(const WideString &typed, const WideString &replacement)
{
    const WideString line = typed + u'\t' + replacement;
    // A typed text already in the list has its entry replaced, so adding it again does not create
    // a second one.
    const int32_t index = IndexOfTyped(typed);
    if (index >= 0)
        ReplaceList.Replace(index, line);
    else
        ReplaceList.Add(line);
    RecomputeLongestTyped();
}

// Scans the whole list because a replaced entry can also make the maximum smaller. It has to run
// after each change to ReplaceList, as Load and AddReplacement do; the length is in UTF-16 code
// units.
void TAutocorrectLangOptions::RecomputeLongestTyped()
{
    LongestTyped = 0;
    for (const WideString &entry : ReplaceList.Items())
        LongestTyped = std::max(LongestTyped, static_cast<int32_t>(TypedPartOf(entry).size()));
}

bool TAutocorrectLangOptions::IsException(std::u16string_view text) const
{
    // The collation also leaves width and compatibility forms aside ("m2" and "m²"):
    // only case may differ.
    for (int32_t i = std::max(OtherEx.IndexOfTyped(text), 0); i < OtherEx.Count(); ++i) {
        const WideString &entry = OtherEx[i];
        if (CompareCollatedIgnoreCase(entry, text) != 0)
            break;
        if (platform::EqualIgnoreCase(entry, text))
            return entry == text || IsAllLower(entry) || IsAllUpper(text);
    }
    return false;
}

bool TAutocorrectLangOptions::LanguageOption(int32_t i) const
{
    if (LanguageOptionSet < 0)
        return false;
    const auto count = LanguageOptionSets()[static_cast<size_t>(LanguageOptionSet)].Options.size();
    // The default flags have bits set far beyond the options a language defines, so the index is
    // checked against the option count before the bit is tested.
    return i < static_cast<int32_t>(count) && (LanguageFlags & (1 << i)) != 0;
}

// U+201C and the guillemets change sides with the quote style. Their conditions here are the exact
// opposites of those in IsClosingDoubleQuote, so no character both opens and closes in one style;
// change the two together.
bool TAutocorrectLangOptions::IsOpeningDoubleQuote(char16_t ch) const
{
    switch (ch) {
    case u'\u201E':
        return true;
    case u'\u201C':
        return Quotes != 2;
    case u'\u00BB':
        return Quotes == 3;
    case u'\u00AB':
        return Quotes != 3;
    default:
        return false;
    }
}

bool TAutocorrectLangOptions::IsClosingDoubleQuote(char16_t ch) const
{
    switch (ch) {
    case u'\u201D':
        return true;
    case u'\u201C':
        return Quotes == 2;
    case u'\u00AB':
        return Quotes == 3;
    case u'\u00BB':
        return Quotes != 3;
    default:
        return false;
    }
}

bool TAutocorrectLangOptions::IsOpeningBracketOrQuote(char16_t ch) const
{
    return IsOpeningDoubleQuote(ch) || ch == u'(' || ch == u'[' || ch == u'{';
}

bool TAutocorrectLangOptions::IsClosingBracketOrQuote(char16_t ch) const
{
    return IsClosingDoubleQuote(ch) || ch == u')' || ch == u']' || ch == u'}';
}

char16_t TAutocorrectLangOptions::SpaceBeforePunctuation(char16_t ch) const
{
    // Without the no-break flag the thin-space flags have no effect. With the default 0x1F no thin
    // flag is set, so the result is U+00A0; with 0x24 a question mark gets U+202F and a colon
    // still U+00A0.
    if ((RuleFlags & acrNoBreakSpaces) == 0)
        return u' ';
    const bool thin =
        ((ch == u'!' || ch == u';' || ch == u'?') && (RuleFlags & acrThinSpaceBeforePunctuation)) ||
        ((ch == u'\u00AB' || ch == u'\u00BB') && (RuleFlags & acrThinSpaceInGuillemets)) ||
        (ch == u':' && (RuleFlags & acrThinSpaceBeforeColon));
    return thin ? u'\u202F' : u'\u00A0';
}

WideString TAutocorrectLangOptions::TypingChars(const TCharSetW &set) const
{
    TCharSetW chars = set;
    if (Quotes == 2) {
        // An opening set loses U+201C, because in this style it closes. A set that holds U+201D
        // gets U+201C as well and keeps U+201D.
        chars.erase(u'\u201C');
        if (chars.count(u'\u201D'))
            chars.insert(u'\u201C');
    } else if (Quotes == 3) {
        // Both memberships are read before either is erased; otherwise a set holding just one
        // guillemet could not be swapped for the other.
        const bool left = chars.count(u'\u00AB'), right = chars.count(u'\u00BB');
        chars.erase(u'\u00AB');
        chars.erase(u'\u00BB');
        if (left)
            chars.insert(u'\u00BB');
        if (right)
            chars.insert(u'\u00AB');
    }
    return WideString(chars.begin(), chars.end());
}

std::vector<WideString> BuiltInReplaceList(int32_t language)
{
    return BuiltInItems("RplcTxt", language & kPrimaryLanguageMask);
}
