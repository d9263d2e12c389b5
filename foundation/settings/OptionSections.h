#pragma once
// Reading and writing of the option sections the holder keeps itself. Each reader selects
// its section and fills its record from the key table; each writer selects the section and
// writes the keys that differ from their defaults (or that are always written).
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorMode.h"
#include "foundation/settings/OptionRecords.h"

#include <optional>

class TSettingsStorage;

// What the machine tells the settings about itself; tests pass their own.
struct TOptionsEnvironment
{
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;
    int32_t screenDpi = 96;
    bool metric = false; // the system measures in centimetres
    WideString userName; // the account's login name
    int32_t today = 0;   // day index: year × 365 + month × 31 + day
    // Whether the desktop asks for dark colours; nothing where it has no light and dark
    // modes.
    std::optional<bool> systemDark;
    int32_t userLanguage = 0x0409; // the LCID of the user's locale
};

TOptionsEnvironment CurrentOptionsEnvironment();

// The default of a key that names a unit (General/Measurements): −1 follows the system.
constexpr int32_t kMeasurementsFollowSystem = -1;
int32_t EffectiveMeasureUnit(int32_t stored, const TOptionsEnvironment &environment);

// The font sizes in half-points offered when the settings hold none.
const std::vector<int32_t> &BuiltInFontSizes();

// General/Flags bit kept by the list gallery and the NewDocParams counter.
constexpr int32_t kStoreListGallery = 0x200;
constexpr int32_t kKeepNewDocumentNumbers = 0x04000000;
// General/FlagsDOff bits the write pass looks at.
constexpr int32_t kDontStoreFileLists = 0x200;
constexpr int32_t kDontStoreFolderLists = 0x400;
constexpr int32_t kDontStoreSearchHistories = 0x800;
constexpr int32_t kDontStoreEbookMeta = 0x10000;
constexpr int32_t kRemoveObsoleteHistoryEntries = 0x100;
// General/FlagsDOff: always show the "File Conversion" dialog when opening plain text.
constexpr int32_t kAlwaysShowFileConversion = 0x20;

void ReadGeneralOptions(TSettingsStorage &store, TGeneralOptions &options,
                        const TOptionsEnvironment &environment);
// The keys of "General" up to the hot keys (the section must be selected).
void WriteGeneralOptions(TSettingsStorage &store, const TGeneralOptions &options);
// FavFonts, after the hot keys.
void WriteFavouriteFonts(TSettingsStorage &store, const TGeneralOptions &options);

void ReadEnvelopeOptions(TSettingsStorage &store, TEnvelopeOptions &options);
void WriteEnvelopeOptions(TSettingsStorage &store, const TEnvelopeOptions &options);

// "NewDocParams": NewDoc_Index is read only when the numbering continues across runs.
void ReadNewDocParams(TSettingsStorage &store, TGlobalDynamicOptions &options, int32_t flags);
void WriteNewDocParams(TSettingsStorage &store, const TGlobalDynamicOptions &options);

struct TPreviewOptions
{
    int32_t Zoom = 100;
    int32_t ZoomKind = 4;
    TViewControls View;
    bool operator==(const TPreviewOptions &) const = default;
};
void ReadPreviewOptions(TSettingsStorage &store, TPreviewOptions &options);
void WritePreviewOptions(TSettingsStorage &store, const TPreviewOptions &options);

void ReadFindReplaceOptions(TSettingsStorage &store, TFindReplaceOptions &options);
void WriteFindReplaceOptions(TSettingsStorage &store, const TFindReplaceOptions &options,
                             bool withHistories);

// "View" also gives the normal view options' four "Ctrls" bytes. firstRun: General/RunCount
// was 0.
void ReadViewOptions(TSettingsStorage &store, TViewOptions &options, TViewControls &normalView,
                     bool firstRun, const TOptionsEnvironment &environment);
void WriteViewOptions(TSettingsStorage &store, const TViewOptions &options,
                      const TViewControls &normalView, const TOptionsEnvironment &environment);

void ReadEditOptions(TSettingsStorage &store, TEditOptions &options);
void WriteEditOptions(TSettingsStorage &store, const TEditOptions &options);

void ReadLoadSaveOptions(TSettingsStorage &store, TLoadSaveOptions &options);
void WriteLoadSaveOptions(TSettingsStorage &store, const TLoadSaveOptions &options);

void ReadPrintOptions(TSettingsStorage &store, TPrintOptions &options);
void WritePrintOptions(TSettingsStorage &store, const TPrintOptions &options);
// 2147483647 means no booklet limit; other sizes are at most 64 and a multiple of 4.
int32_t NormalizeBookletSize(int32_t size);

void ReadAutocorrectOptions(TSettingsStorage &store, TAutocorrectOptions &options);
void WriteAutocorrectOptions(TSettingsStorage &store, const TAutocorrectOptions &options);

void ReadSaveAsWebOptions(TSettingsStorage &store, TSaveAsWebOptions &options);
void WriteSaveAsWebOptions(TSettingsStorage &store, const TSaveAsWebOptions &options);

void ReadClipLibraryOptions(TSettingsStorage &store, TClipLibraryOptions &options);
void WriteClipLibraryOptions(TSettingsStorage &store, const TClipLibraryOptions &options);

// Section "ColorScheme": the colour modes, the user's colour palette (entry 0 always the
// automatic colour) and the colour dialogs' remembered colours.
struct TColorSchemeOptions
{
    TColorModeState ColorModes;
    std::vector<uint32_t> Palette;
    int32_t MoreCols = 0;
    std::array<uint8_t, 64> CustomColors{}; // 0xFF bytes: none
    bool operator==(const TColorSchemeOptions &) const = default;
};
const std::vector<uint32_t> &DefaultColorPalette(); // with the automatic colour first
void ReadColorSchemeOptions(TSettingsStorage &store, TColorSchemeOptions &options,
                            const TOptionsEnvironment &environment);
void WriteColorSchemeOptions(TSettingsStorage &store, const TColorSchemeOptions &options,
                             const TOptionsEnvironment &environment);
