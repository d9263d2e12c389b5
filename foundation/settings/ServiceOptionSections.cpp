// Sections "Envelopes", "Autocorrect", "SaveAsWeb", "ClipLib" and "FindReplace".
#include "foundation/settings/AutocorrectFileExtensions.h"
#include "foundation/settings/OptionKeys.h"
#include "foundation/settings/OptionSections.h"

#include <string>

namespace {

using N = TEnvelopeOptions;
using A = TAutocorrectOptions;
using W = TSaveAsWebOptions;
using C = TClipLibraryOptions;

// The keys of this section are spread over several tables because a table holds one type of key.
// The order in which the tables are passed to WriteKeys sets their order in the file.
constexpr WideKey<N> kAddressKeys[] = {
    {"LastAddrBook", &N::LastAddrBook, u"", true},
    {"LastAddr", &N::LastAddr},
    {"CSVNames", &N::CSVNames},
};

constexpr AnsiKey<N> kTemplateKey[] = {{"CSVTemplate", &N::CSVTemplate}};

constexpr PackedKey<N> kEnvelopeFlagsKey[] = {
    {"Flags", &N::Flags, 3, 0x000000, 0x010501, 0x000500},
};

// The same key type as kAddressKeys, but in a table of its own, which places it after the template
// and the flags.
constexpr WideKey<N> kReturnAddressKey[] = {{"RetAddr", &N::RetAddr}};

// The numbers in a row are the default, the minimum and the maximum, as in 5000, 4000, 8000 for
// DA_Top. TSettingsStorage::ReadInteger takes the default last instead.
constexpr IntKey<N> kEnvelopeMeasures[] = {
    {"Width", &N::Width, 9360, 1440, 31680}, {"Height", &N::Height, 5220, 1440, 31680},
    {"DA_Left", &N::DA_Left, 4000, 0, 8000}, {"DA_Top", &N::DA_Top, 5000, 4000, 8000},
    {"RA_Left", &N::RA_Left, 1000, 0, 8000}, {"RA_Top", &N::RA_Top, 1000, 0, 2000},
};

constexpr AnsiKey<N> kAddressFontKey[] = {{"AddrFont", &N::AddrFont}};

// These rows give a default but no range; ReadAutocorrectOptions cuts the values to 16 and 8 bits
// itself.
constexpr IntKey<A> kAutocorrectKeys[] = {
    {"Flags", &A::Flags, 0x1BFF},
    {"AutoBullets", &A::AutoBullets, 0x1F},
};

constexpr WideKey<C> kClipLibraryKeys[] = {
    {"RecentClip", &C::RecentClip, u"", true},
    {"AddTextClip_RecentFolder", &C::AddTextClip_RecentFolder},
    {"AddGraphicClip_RecentFolder", &C::AddGraphicClip_RecentFolder, u"Images"},
};

// Applies to reading alone. WriteHistory stores every entry it is given, but from a count of 35
// just the entries 0 to 29 come back.
constexpr int32_t kMaxHistoryEntries = 30;

// Entries are numbered from 0 behind the prefix, as in F0 and F1. An empty or absent one is
// skipped without ending the list: a count of 3 without F1 gives two entries, which the next write
// numbers F0 and F1.
std::vector<WideString> ReadHistory(TSettingsStorage &store, const char *countKey, char prefix)
{
    std::vector<WideString> entries;
    const int32_t count = store.ReadInteger(countKey, 0, kMaxHistoryEntries, 0);
    for (int32_t i = 0; i < count; ++i) {
        WideString entry = store.ReadWideStr(prefix + std::to_string(i));
        if (!entry.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

void WriteHistory(TSettingsStorage &store, const char *countKey, char prefix,
                  const std::vector<WideString> &entries)
{
    // The count has to agree with the numbered keys below, since ReadHistory looks no further than
    // the count.
    store.WriteIntNonZero(countKey, static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        store.WriteWideStr(prefix + std::to_string(i), entries[i]);
}

} // namespace

void ReadEnvelopeOptions(TSettingsStorage &store, TEnvelopeOptions &options)
{
    // Keys are looked up in the store's selected section, so this has to come before the first
    // read.
    store.SelectSection("Envelopes");
    ReadKeys<N>(store, options, kAddressKeys);
    ReadKeys<N>(store, options, kTemplateKey);
    ReadKeys<N>(store, options, kEnvelopeFlagsKey);
    ReadKeys<N>(store, options, kReturnAddressKey);
    ReadKeys<N>(store, options, kEnvelopeMeasures);
    ReadKeys<N>(store, options, kAddressFontKey);
}

// Uses the same tables as ReadEnvelopeOptions, so a key added to a table is both read and written.
// A new table has to be passed in both functions.
void WriteEnvelopeOptions(TSettingsStorage &store, const TEnvelopeOptions &options)
{
    store.SelectSection("Envelopes");
    WriteKeys<N>(store, options, kAddressKeys);
    WriteKeys<N>(store, options, kTemplateKey);
    WriteKeys<N>(store, options, kEnvelopeFlagsKey);
    WriteKeys<N>(store, options, kReturnAddressKey);
    WriteKeys<N>(store, options, kEnvelopeMeasures);
    WriteKeys<N>(store, options, kAddressFontKey);
}

void ReadAutocorrectOptions(TSettingsStorage &store, TAutocorrectOptions &options)
{
    store.SelectSection("Autocorrect");
    ReadKeys<A>(store, options, kAutocorrectKeys);
    // Bits above the stored width are dropped, so -1 in the file becomes 0xFFFF here and 0xFF for
    // AutoBullets.
    options.Flags &= 0xFFFF;
    options.AutoBullets &= 0xFF;
    options.FileExts = ReadWideList(store, "FileExts");
    // An absent list and an empty one both mean the built-in extensions.
    if (options.FileExts.empty())
        options.FileExts = BuiltInFileExtensions();
}

void WriteAutocorrectOptions(TSettingsStorage &store, const TAutocorrectOptions &options)
{
    store.SelectSection("Autocorrect");
    WriteKeys<A>(store, options, kAutocorrectKeys);
    // A list equal to the built-in one is left out, so a user who did not change it follows later
    // changes of BuiltInFileExtensions.
    if (options.FileExts != BuiltInFileExtensions())
        WriteWideList(store, "FileExts", options.FileExts);
}

void ReadSaveAsWebOptions(TSettingsStorage &store, TSaveAsWebOptions &options)
{
    store.SelectSection("SaveAsWeb");
    options.SepFldr = store.ReadBool("SepFldr", true);
    options.BkClr = store.ReadIntDef("BkClr", kNoWebBackground);
    options.BkImg = store.ReadPath("BkImg");
}

void WriteSaveAsWebOptions(TSettingsStorage &store, const TSaveAsWebOptions &options)
{
    store.SelectSection("SaveAsWeb");
    // A missing key reads as true, so only false needs a line.
    if (!options.SepFldr)
        store.WriteBool("SepFldr", false);
    // The default has to be the one ReadSaveAsWebOptions uses, or a value left out here would come
    // back as another.
    store.WriteIntDef("BkClr", options.BkClr, kNoWebBackground);
    store.WritePath("BkImg", options.BkImg);
}

void ReadClipLibraryOptions(TSettingsStorage &store, TClipLibraryOptions &options)
{
    store.SelectSection("ClipLib");
    // Masked rather than limited to a range: 0x103 in the file gives 3.
    options.Flags = store.ReadIntDef("Flags", 3) & 0xFF;
    ReadKeys<C>(store, options, kClipLibraryKeys);
}

void WriteClipLibraryOptions(TSettingsStorage &store, const TClipLibraryOptions &options)
{
    store.SelectSection("ClipLib");
    store.WriteInteger("Flags", options.Flags);
    WriteKeys<C>(store, options, kClipLibraryKeys);
}

void ReadFindReplaceOptions(TSettingsStorage &store, TFindReplaceOptions &options)
{
    store.SelectSection("FindReplace");
    options.Size = store.ReadInteger("Size", 0, 1, 0);
    // Limited to the range rather than masked: 256 in an INI file gives 255, where a mask would
    // give 0.
    options.FindTextFlags = store.ReadInteger("FindTextFlags", 0, 255, 0);
    options.Find = ReadHistory(store, "FindCount", 'F');
    options.Replace = ReadHistory(store, "ReplaceCount", 'R');
}

// Without histories no count is written, so the next read takes the count as 0 and both lists
// start empty, even if numbered entries existed in the file before.
void WriteFindReplaceOptions(TSettingsStorage &store, const TFindReplaceOptions &options,
                             bool withHistories)
{
    store.SelectSection("FindReplace");
    store.WriteIntNonZero("Size", options.Size);
    store.WriteIntNonZero("FindTextFlags", options.FindTextFlags);
    if (!withHistories)
        return;
    WriteHistory(store, "FindCount", 'F', options.Find);
    WriteHistory(store, "ReplaceCount", 'R', options.Replace);
}
