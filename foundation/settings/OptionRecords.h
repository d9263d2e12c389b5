#pragma once
// The program-wide option records that the options holder reads from the settings file and
// writes back. Each member carries the name of its settings key; the key tables of the
// sections give the defaults, ranges and when each key is written. Packed keys keep up to
// four small values in one stored integer, byte 0 lowest.
#include "foundation/settings/ControlBoardSettings.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using PackedBytes = std::array<uint8_t, 4>;

// The four bytes as the one stored integer.
inline uint32_t PackedValue(const PackedBytes &bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

// Section "General".
struct TGeneralOptions
{
    AnsiString UI_Lang;
    int32_t LastRunVer = 0; // the version that wrote the file read
    int32_t RunCount = 0;   // as read; the file written holds one more
    int32_t Flags = 0;
    int32_t FlagsDOn = 0;
    int32_t FlagsDOff = 0;
    PackedBytes ODlgData{};
    WideString FavSubfolder;
    AnsiString SaveSelAsFmt; // the short format name; empty for RTF
    PackedBytes OSDlgData{};
    AnsiString SavePicTmplt;
    WideString DocTemplate;
    WideString ImportStylesFile;
    PackedBytes CBCats{};
    WideString InsSymbol_Font;
    int32_t InsSymbol_Char = 0;
    int32_t FntScale = 0;
    int32_t HiliteCol = 0;
    int32_t FontCol = 0;
    WideString INDEX_Instr;
    int32_t DefBulList = 0;
    int32_t DefNumList = 0;
    int32_t DefOutlList = 0;
    WideString LastBulPic;
    bool NoteKind = false;
    WideString Ftn_CustomMarkFont;
    int32_t Ftn_CustMarkSymb = 0;
    int32_t SideBySide_Zoom = 0;
    int32_t SideBySide_ZoomKind = 0;
    int32_t NavObjType = 0;
    PackedBytes TblData{};
    int32_t InsTableRows = 0;
    int32_t TableToText_CellSep = 0;
    int32_t WritingTarget = 0;
    int32_t WritingTargetType = 0;
    AnsiString HRProps;
    std::array<uint8_t, 8> DropCapProps{};
    WideString DropCapFont;
    AnsiString SavedSearches;
    int32_t Measurements = 0; // a TMeasureUnit once read
    int32_t Histories = 0;
    std::vector<int32_t> FontSizes; // half-points, sorted, no repeats
    WideString UsrName;
    int32_t SCFlags = 0;
    PackedBytes InsPgNum{};
    int32_t TxtRender = 0;
    int32_t KAccels = 0;
    AnsiString TOC;
    AnsiString TocTempl;
    std::vector<WideString> BFR; // sorted
    AnsiString Notif1;
    AnsiString Notif2;
    // The product web server's address and the web search address for missing fonts:
    // read where they are used, kept here so that saving the settings keeps them.
    AnsiString WebServer;
    AnsiString FontSearch;
    std::vector<AnsiString> FavFonts; // sorted
    AnsiString FavSymbols;

    bool operator==(const TGeneralOptions &) const = default;
};

// Section "View".
struct TViewOptions
{
    int32_t Flags = 0;
    int32_t FldShading = 0;
    PackedBytes Toolbars{};
    PackedBytes DocBar{};
    int32_t DocBarWidth = 0; // 0: twice the Document Bar's own minimum
    int32_t SBarPanels3 = 0;
    TControlBoardSettings Board; // "ControlBoard", "CB_cx", "CBTab", "DisCBTabs", "CBTabs2"
    int32_t DocMapLvls = 0;
    int32_t LstManType = 0;
    int32_t FS_GUI = 0;
    int32_t DefZoom = 0;
    int32_t Spotlight = 0;
    int32_t SpotlightH = 0;

    bool operator==(const TViewOptions &) const = default;
};

// Section "Edit".
struct TEditOptions
{
    int32_t Flags = 0;
    int32_t HLinkULine = 0;
    int32_t HLinkColor = 0;
    int32_t VovurAvuz_SuggAddedLength = 0;
    PackedBytes CaretFlags{};
    int32_t CaretCol = 0;
    int32_t CaretOvrCol = 0;
    int32_t CaretIndCol = 0;
    int32_t ColH = 0;
    int32_t ClipFmts = 0;
    int32_t MargBellArea = 0;

    bool operator==(const TEditOptions &) const = default;
};

// LoadSave/Flags bit: pictures that documents and pasted web pages name at web addresses
// are downloaded.
constexpr int32_t kLoadSaveDownloadImages = 0x200;
// LoadSave/Flags bit: "Save cursor position to document files".
constexpr int32_t kLoadSaveCaretPosition = 0x8;

// Section "LoadSave".
struct TLoadSaveOptions
{
    int32_t Flags = 0;
    int32_t Backup_MaxFiles = 0;
    int32_t Backup_MinDiff = 0;
    int32_t Backup_AutoRemoveAfter = 0;
    int32_t AutoSave = 0;
    int32_t ReuseEncPass = 0;
    int32_t EbookMargUnit = 0;
    AnsiString EbookMargL;
    AnsiString EbookMargR;
    AnsiString EbookMargT;
    AnsiString EbookMargB;
    int32_t EbookFntSave = 0;
    WideString EbookFntEmbedEx;
    AnsiString kindlegen_cmdline;
    WideString Ebook_LastSavedDoc;
    AnsiString BatConv_DestFmt;
    int32_t TxtEncoding = 0;
    int32_t TxtLineEnd = 0;
    WideString BackupFolder;
    std::vector<AnsiString> Paths; // stored form, one per folder kind
    // Kept only while documents are reloaded at start-up.
    WideString DocsToReload;
    WideString ReloadDoc_ToActivate;
    AnsiString DocWndPlacement;

    bool operator==(const TLoadSaveOptions &) const = default;
};

// Section "Envelopes"; measures in twips.
struct TEnvelopeOptions
{
    WideString LastAddrBook;
    WideString LastAddr;
    WideString CSVNames;
    AnsiString CSVTemplate;
    PackedBytes Flags{};
    WideString RetAddr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t DA_Left = 0;
    int32_t DA_Top = 0;
    int32_t RA_Left = 0;
    int32_t RA_Top = 0;
    AnsiString AddrFont;

    bool operator==(const TEnvelopeOptions &) const = default;
};

// Section "Print".
struct TPrintOptions
{
    int32_t Flags = 0;
    AnsiString PrnDuplexInfoEx;
    int32_t BookletSize = 0;

    bool operator==(const TPrintOptions &) const = default;
};

// A web page's background colour that is not set.
constexpr int32_t kNoWebBackground = INT32_MIN; // 0x80000000

// Section "SaveAsWeb".
struct TSaveAsWebOptions
{
    bool SepFldr = true;
    int32_t BkClr = kNoWebBackground;
    WideString BkImg;

    bool operator==(const TSaveAsWebOptions &) const = default;
};

// Section "ClipLib".
struct TClipLibraryOptions
{
    int32_t Flags = 0;
    WideString RecentClip;
    WideString AddTextClip_RecentFolder;
    WideString AddGraphicClip_RecentFolder;

    bool operator==(const TClipLibraryOptions &) const = default;
};

// Section "Autocorrect" (the per-language sections belong to the AutoCorrect manager).
struct TAutocorrectOptions
{
    int32_t Flags = 0;
    int32_t AutoBullets = 0;
    std::vector<WideString> FileExts;

    bool operator==(const TAutocorrectOptions &) const = default;
};

// Section "FindReplace": the find panel's size and flags and the two history boxes.
struct TFindReplaceOptions
{
    int32_t Size = 0;
    int32_t FindTextFlags = 0;
    std::vector<WideString> Find;
    std::vector<WideString> Replace;

    bool operator==(const TFindReplaceOptions &) const = default;
};

// The view options of one kind of document window: the four bytes of the "Ctrls" keys
// (rulers, scroll bars, status bar) and the mouse mode.
struct TViewControls
{
    PackedBytes Ctrls{};
    uint8_t MouseMode = 0;

    bool operator==(const TViewControls &) const = default;
};

// The options the Options dialog edits: the live snapshot points at the program-wide
// records, the dialog's copy at records of its own.
struct TGlobalDynamicOptions
{
    TGeneralOptions *General = nullptr;
    bool Maximize = true;
    int32_t NewDoc_Index = 1;
    int32_t ViewMode = 0;
    int32_t ViewModeTXT = 0;
    TViewOptions *View = nullptr;
    TEditOptions *Edit = nullptr;
    TLoadSaveOptions *LoadSave = nullptr;

    TGlobalDynamicOptions();
    ~TGlobalDynamicOptions();
    TGlobalDynamicOptions(const TGlobalDynamicOptions &) = delete;
    TGlobalDynamicOptions &operator=(const TGlobalDynamicOptions &) = delete;

private:
    struct OwnRecords;
    friend void CopyOptionsSnapshot(const TGlobalDynamicOptions &, TGlobalDynamicOptions &);
    std::unique_ptr<OwnRecords> own_;
};

// Deep copy; a target without records gets records of its own on the first copy.
void CopyOptionsSnapshot(const TGlobalDynamicOptions &source, TGlobalDynamicOptions &target);
