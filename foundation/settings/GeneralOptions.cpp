/*
 * Moves the settings of the "General" section between the store and a TGeneralOptions record.
 * ReadGeneralOptions and WriteGeneralOptions walk the same key tables, so the default that fills
 * an absent key also serves to decide whether a value needs writing. Values that fit no table row,
 * such as lists, hex records and texts with computed defaults, go through separate helpers. The
 * reader selects the section itself, while the writers work in whichever section is current.
 */
#include "embedded/UITextIds.h"
#include "foundation/TMemory.h"
#include "foundation/settings/OptionKeys.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/LittleEndianView.h"

#include <algorithm>

namespace {

using G = TGeneralOptions;

constexpr int32_t kFlagsReadMark = 0x1;          // set once the settings were read
constexpr int32_t kSpellCheckOptionsSeen = 0x20; // SCFlags bit set once read
constexpr int32_t kMinFontSize = 2;
constexpr int32_t kMaxFontSize = 2000;
// Text rendering modes 3 and 4 need a renderer this system lacks; they fall back to 0.
constexpr int32_t kFirstDirectWriteRendering = 3;
constexpr int32_t kDefaultRendering = 0;

constexpr IntKey<G> kIntKeys[] = {
    {"Flags", &G::Flags, 0x250139F0, INT32_MIN, INT32_MAX, WhenWritten::Always},
    {"FlagsDOn", &G::FlagsDOn, 0x7FFFFFFF},
    {"FlagsDOff", &G::FlagsDOff, 0},
};

// Bytes count from the low end: the ODlgData default 0x4B4B0201 gives bytes 1, 2, 0x4B and 0x4B,
// and its maximum 0x5F5F0303 allows 3 for the first two and 0x5F for the others.
constexpr PackedKey<G> kDialogKeys[] = {
    {"ODlgData", &G::ODlgData, 4, 0x00000000, 0x5F5F0303, 0x4B4B0201},
    {"OSDlgData", &G::OSDlgData, 4, 0x01010101, 0x0A070909, 0x03010808},
    {"CBCats", &G::CBCats, 2, 0x0000, 0xFFFF, 0xFFFF},
};

constexpr IntKey<G> kDialogIntKeys[] = {
    {"InsSymbol_Char", &G::InsSymbol_Char, 32, 32, 65535},
    {"FntScale", &G::FntScale, 200, 1, 1000},
    {"HiliteCol", &G::HiliteCol, 0xFFFF},
    {"FontCol", &G::FontCol, 0xFF},
    {"DefBulList", &G::DefBulList, 0, 0, INT32_MAX},
    {"DefNumList", &G::DefNumList, 0, 0, INT32_MAX},
    {"DefOutlList", &G::DefOutlList, 0, 0, INT32_MAX},
};

constexpr IntKey<G> kNoteAndTableKeys[] = {
    {"Ftn_CustMarkSymb", &G::Ftn_CustMarkSymb, 61569, 32, 65535},
    {"SideBySide_Zoom", &G::SideBySide_Zoom, 100, 10, 500},
    {"SideBySide_ZoomKind", &G::SideBySide_ZoomKind, 2, 0, 4},
    {"NavObjType", &G::NavObjType, 4, 0, 12},
};

constexpr PackedKey<G> kTableDataKey[] = {
    {"TblData", &G::TblData, 3, 0x010101, 0x3F3F3F, 0x010205},
};

constexpr IntKey<G> kTableKeys[] = {
    {"InsTableRows", &G::InsTableRows, 5, 1, 16384},
    {"TableToText_CellSep", &G::TableToText_CellSep, 2, 0, 255},
    {"WritingTarget", &G::WritingTarget, 500, 10, 1000000},
    {"WritingTargetType", &G::WritingTargetType, 2, 0, 2},
};

// ReadDialogState passes this array's size for the record field, and WriteGeneralOptions compares
// the field's full length with it, so both must stay equally long.
constexpr uint8_t kDefaultDropCapProps[8] = {1, 3, 0, 0, 0, 0, 0, 0};

// The Measurements default, −1, lies below its range of 0 to 4 and survives because a value equal
// to the default is not clamped; the record then holds −1, which EffectiveMeasureUnit can turn
// into a unit.
constexpr IntKey<G> kUnitAndSpellingKeys[] = {
    {"Measurements", &G::Measurements, kMeasurementsFollowSystem, 0, 4},
    {"Histories", &G::Histories, 10, 0, 30},
    {"SCFlags", &G::SCFlags, 0x01F0, 0, 65535},
};

constexpr PackedKey<G> kPageNumberKey[] = {
    {"InsPgNum", &G::InsPgNum, 3, 0x000000, 0x010401, 0x010201},
};

constexpr IntKey<G> kRenderingKeys[] = {
    {"TxtRender", &G::TxtRender, 4, 0, 4},
    {"KAccels", &G::KAccels, 0, 0, 2},
};

// The path rows go through ReadPath and WritePath, which take no default, so the u"" in them just
// fills the place before the isPath flag.
constexpr WideKey<G> kWideKeys[] = {
    {"FavSubfolder", &G::FavSubfolder},
    {"DocTemplate", &G::DocTemplate},
    {"ImportStylesFile", &G::ImportStylesFile, u"", true},
    {"InsSymbol_Font", &G::InsSymbol_Font, u"Arial"},
    {"INDEX_Instr", &G::INDEX_Instr, u"INDEX"},
    {"LastBulPic", &G::LastBulPic, u"", true},
    {"Ftn_CustomMarkFont", &G::Ftn_CustomMarkFont, u"Wingdings"},
    {"DropCapFont", &G::DropCapFont},
};

constexpr const char *kDefaultHRProps =
    "{\\sp{\\sn fillColor}{\\sv 8421504}}{\\sp{\\sn alignHR}{\\sv 1}}";

constexpr AnsiKey<G> kAnsiKeys[] = {
    {"SaveSelAsFmt", &G::SaveSelAsFmt},
    {"HRProps", &G::HRProps, kDefaultHRProps},
    {"SavedSearches", &G::SavedSearches},
    {"TocTempl", &G::TocTempl},
    {"Notif1", &G::Notif1},
    {"Notif2", &G::Notif2},
    {"WebServer", &G::WebServer},
    {"FontSearch", &G::FontSearch},
};

// Must stay in sorted order: ReadFavouriteFonts sorts the list and WriteFavouriteFonts compares
// the joined text with this string, so an unsorted default would be written even when nothing had
// changed.
constexpr const char *kDefaultFavFonts = "Arial||Calibri||Times New Roman||Verdana";

AnsiString DefaultSavePicturePattern()
{
    return GetUIText(kTextImg);
}

AnsiString DefaultTocCode()
{
    return FillTextArgs("TOC \\h \\o \"1-3\" \\u \\r2 \\e \"%s\"",
                        {GetUIText(kTextTableOfContents1798)});
}

// Decodes 4-byte little-endian integers; a tail shorter than 4 bytes is ignored. Sizes outside 2
// to 2000 are dropped, not clamped, so 24, 16, 24, 1 becomes 16, 24. When nothing usable remains
// the built-in list is returned, so the result is never empty.
std::vector<int32_t> ReadFontSizes(TSettingsStorage &store)
{
    std::vector<uint8_t> bytes = store.ReadHexBuffer("FontSizes");
    platform::LittleEndianView view({reinterpret_cast<const char *>(bytes.data()), bytes.size()});
    std::vector<int32_t> sizes;
    for (size_t at = 0; view.Has(at, 4); at += 4) {
        int32_t size = view.S32(at);
        if (size >= kMinFontSize && size <= kMaxFontSize)
            sizes.push_back(size);
    }
    // unique removes just adjacent repeats, so the sort has to come first.
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes.empty() ? BuiltInFontSizes() : sizes;
}

void WriteFontSizes(TSettingsStorage &store, const std::vector<int32_t> &sizes)
{
    if (sizes == BuiltInFontSizes())
        return;
    // The bytes must come out little-endian, four to a size, as ReadFontSizes decodes them.
    TMemory bytes;
    for (int32_t size : sizes)
        bytes.AppendInt32(size);
    store.WriteHexBuffer("FontSizes", bytes.Data(), bytes.Size());
}

std::vector<WideString> SortedWideList(TSettingsStorage &store, const char *name)
{
    std::vector<WideString> items = ReadWideList(store, name);
    std::sort(items.begin(), items.end());
    return items;
}

std::vector<AnsiString> ReadFavouriteFonts(TSettingsStorage &store)
{
    std::vector<AnsiString> fonts = SplitStoredList(store.ReadString("FavFonts", kDefaultFavFonts));
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

void ReadDialogState(TSettingsStorage &store, G &options)
{
    ReadKeys<G>(store, options, kDialogKeys);
    ReadKeys<G>(store, options, kDialogIntKeys);
    options.NoteKind = store.ReadBool("NoteKind", false);
    ReadKeys<G>(store, options, kNoteAndTableKeys);
    ReadKeys<G>(store, options, kTableDataKey);
    ReadKeys<G>(store, options, kTableKeys);
    store.ReadHexRecord("DropCapProps", options.DropCapProps.data(), kDefaultDropCapProps,
                        sizeof kDefaultDropCapProps);
}

} // namespace

// Half-points, so 16 is 8 pt and 144 is 72 pt. Keep the list ascending and without repeats:
// WriteFontSizes compares it with a list that ReadFontSizes has sorted, and a different order
// would never match.
const std::vector<int32_t> &BuiltInFontSizes()
{
    static const std::vector<int32_t> sizes = {16, 18, 20, 22, 24, 28, 32, 36,
                                               40, 44, 48, 52, 56, 72, 96, 144};
    return sizes;
}

int32_t EffectiveMeasureUnit(int32_t stored, const TOptionsEnvironment &environment)
{
    constexpr int32_t kCentimetre = 0;
    constexpr int32_t kInch = 1;
    if (stored != kMeasurementsFollowSystem)
        return stored;
    return environment.metric ? kCentimetre : kInch;
}

void ReadGeneralOptions(TSettingsStorage &store, TGeneralOptions &options,
                        const TOptionsEnvironment &environment)
{
    store.SelectSection("General");
    options.UI_Lang = store.ReadStr("UI_Lang");
    options.LastRunVer = store.ReadIntDef("LastRunVer", 0);
    options.RunCount = store.ReadIntDef("RunCount", 0);
    ReadKeys<G>(store, options, kIntKeys);
    // Set after the table read, which overwrites the field; the default 0x250139F0 thus becomes
    // 0x250139F1.
    options.Flags |= kFlagsReadMark;
    ReadDialogState(store, options);
    ReadKeys<G>(store, options, kUnitAndSpellingKeys);
    // The default 0x01F0 already has this bit, so it still equals its table row and is not
    // written; a stored 0 becomes 0x20.
    options.SCFlags |= kSpellCheckOptionsSeen;
    ReadKeys<G>(store, options, kPageNumberKey);
    ReadKeys<G>(store, options, kRenderingKeys);
    // The table default 4 is replaced too, so with no stored key the record holds 0, and since 0
    // differs from 4 the next write stores it.
    if (options.TxtRender >= kFirstDirectWriteRendering)
        options.TxtRender = kDefaultRendering;
    ReadKeys<G>(store, options, kWideKeys);
    ReadKeys<G>(store, options, kAnsiKeys);
    options.SavePicTmplt = store.ReadString("SavePicTmplt", DefaultSavePicturePattern());
    options.UsrName = store.ReadWideStrDef("UsrName", environment.userName);
    options.TOC = store.ReadString("TOC", DefaultTocCode());
    options.BFR = SortedWideList(store, "BFR");
    options.FontSizes = ReadFontSizes(store);
    options.FavFonts = ReadFavouriteFonts(store);
    ReadOptionalMessageAnswers(store);
}

// Relies on the caller having selected "General". FavFonts is left to WriteFavouriteFonts, so that
// a caller can write other keys in between.
void WriteGeneralOptions(TSettingsStorage &store, const TGeneralOptions &options)
{
    WriteKeys<G>(store, options, kIntKeys);
    WriteKeys<G>(store, options, kDialogKeys);
    WriteKeys<G>(store, options, kDialogIntKeys);
    if (options.NoteKind)
        store.WriteBool("NoteKind", true);
    WriteKeys<G>(store, options, kNoteAndTableKeys);
    WriteKeys<G>(store, options, kTableDataKey);
    WriteKeys<G>(store, options, kTableKeys);
    if (!std::equal(options.DropCapProps.begin(), options.DropCapProps.end(), kDefaultDropCapProps))
        store.WriteHexBuffer("DropCapProps", options.DropCapProps.data(),
                             static_cast<int32_t>(options.DropCapProps.size()));
    WriteKeys<G>(store, options, kUnitAndSpellingKeys);
    WriteKeys<G>(store, options, kPageNumberKey);
    WriteKeys<G>(store, options, kRenderingKeys);
    WriteKeys<G>(store, options, kWideKeys);
    WriteKeys<G>(store, options, kAnsiKeys);
    store.WriteStrDef("SavePicTmplt", options.SavePicTmplt, DefaultSavePicturePattern());
    // Written without a default, since the one used in reading is the login name from the
    // environment, which this function is not given.
    store.WriteWideStr("UsrName", options.UsrName);
    store.WriteStrDef("TOC", options.TOC, DefaultTocCode());
    WriteWideList(store, "BFR", options.BFR);
    WriteFontSizes(store, options.FontSizes);
    WriteOptionalMessageAnswers(store);
}

void WriteFavouriteFonts(TSettingsStorage &store, const TGeneralOptions &options)
{
    store.WriteStrDef("FavFonts", JoinStoredList(options.FavFonts), kDefaultFavFonts);
}
