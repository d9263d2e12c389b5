/*
 * Lets the options be edited on a working copy, snapshot_, which Commit copies over the live
 * options and Revert leaves behind. Check boxes are kept in boxes_ and translated to and from
 * option bits through one table. The render mode and the colours are different: they change the
 * live holder at once as a preview, and the values from construction are kept so that Revert can
 * restore them. Language, interface scale and user folder wait for a restart; RestartNeeded
 * compares them with the running values, and StorePendingValues records them. Commit and Revert
 * both release the templates opened for editing.
 */
#include "services/dialogs/OptionsDialogModel.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/undo/UndoRedo.h"
#include "embedded/UITextIds.h"
#include "files/SaveCommands.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ProgramFolders.h"
#include "foundation/RunningPrograms.h"
#include "foundation/colors/BuiltInColorSchemes.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/settings/TSysData.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"
#include "proofing/dictionaries/DictionaryBackup.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using W = OptionWord;

// A row's position is also its box's index in boxes_, and Owner finds it by exact control name.
// The last column marks boxes whose bit means the opposite: with EditFlags bit 0x10000 set,
// SelInstancesChkBx is unticked. Other bits of these words belong to the constants below or to
// code elsewhere and must not be claimed here, as StoreBoxes clears every bit listed.
constexpr OptionBitOwner kOwners[] = {
    {W::GeneralFlags, 0x10, "CheckUpdChkBx", false},
    {W::GeneralFlags, 0x1000000, "NewDocAtStartUpChkBx", false},
    {W::GeneralFlags, 0x2000000, "ShowTemplChkBx", false},
    {W::GeneralFlags, 0x4000000, "ContNumChkBx", false},
    {W::GeneralFlags, 0x8000000, "FullPathsChkBx", false},
    {W::GeneralFlags, 0x10000000, "FavFntChkBx", false},
    {W::GeneralFlags, 0x20000000, "UpdateFldsChkBx", false},
    {W::FlagsDOn, 0x1, "JustifyNonbrSpaceChkBx", false},
    {W::FlagsDOn, 0x2, "JustifySpaceChkBx", false},
    {W::FlagsDOn, 0x4, "SpaceDotChkBx", false},
    {W::FlagsDOn, 0x8, "ParMarkChkBx", false},
    {W::FlagsDOn, 0x40, "CentPLChkBx", false},
    {W::FlagsDOn, 0x80, "DimHeadChkBx", false},
    {W::FlagsDOn, 0x100, "TitlePgChkBx", false},
    {W::FlagsDOn, 0x200, "NavToolChkBx", false},
    {W::FlagsDOn, 0x400, "BulChkBx", false},
    {W::FlagsDOn, 0x800, "CtrlHomeChkBx", false},
    {W::FlagsDOn, 0x1000, "DocBarSaveChkBx", false},
    {W::FlagsDOn, 0x2000, "ItCursorChkBx", false},
    {W::FlagsDOn, 0x8000, "SaveAsToCurChkBx", false},
    {W::FlagsDOn, 0x10000, "PicAutoSizeChkBx", false},
    {W::FlagsDOn, 0x80000, "OSDlgChkBx", true},
    {W::FlagsDOff, 0x1, "AposChkbx", false},
    {W::FlagsDOff, 0x2, "OneColChkBx", false},
    {W::FlagsDOff, 0x4, "ThickPgMargChkBx", false},
    {W::FlagsDOff, 0x8, "WrapChkBx", false},
    {W::FlagsDOff, 0x20, "FileConvChkBx", false},
    {W::FlagsDOff, 0x40, "BinImgChkBx", false},
    {W::FlagsDOff, 0x100, "HistAutoCleanChkBx", false},
    {W::FlagsDOff, 0x200, "ClrFileChkBx", false},
    {W::FlagsDOff, 0x400, "ClrFldrChkBx", false},
    {W::FlagsDOff, 0x800, "ClrSrchChkBx", false},
    {W::FlagsDOff, 0x1000, "ClearClipChkBx", false},
    {W::FlagsDOff, 0x2000, "InsCharAnimChkBx", false},
    {W::FlagsDOff, 0x4000, "MulCopiesChkBx", false},
    {W::FlagsDOff, 0x8000, "RecBinChkBx", false},
    {W::FlagsDOff, 0x10000, "ClrEbookChkBx", false},
    {W::SpellFlags, 0x1, "CapWordsChkBx", false},
    {W::SpellFlags, 0x2, "AllCapsWordsChkBx", false},
    {W::SpellFlags, 0x4, "WordsWithNumsChkBx", false},
    {W::SpellFlags, 0x8, "MixedCaseChkBx", false},
    {W::SpellFlags, 0x10, "URLsChkBx", false},
    {W::SpellFlags, 0x40, "DbldWordsChkBx", false},
    {W::SpellFlags, 0x80, "SplChkAsYouTypeChkBx", false},
    {W::SpellFlags, 0x100, "UlineSpellMistChkBx", false},
    {W::ViewFlags, 0x1, "PicPlchldChkBx", false},
    {W::ViewFlags, 0x2, "CentDraftChkBx", false},
    {W::ViewFlags, 0x8, "HideSpaceChkBx", false},
    {W::ViewFlags, 0x100, "HideDocBarChkBx", false},
    {W::FullScreenGui, 0x1, "FSMainMenuChkBx", true},
    {W::FullScreenGui, 0x2, "FSToolbarChkBx", true},
    {W::FullScreenGui, 0x4, "FSRulerChkBx", true},
    {W::FullScreenGui, 0x8, "FSScrollbarChkBx", true},
    {W::FullScreenGui, 0x10, "FSCtrlBrdChkBx", true},
    {W::FullScreenGui, 0x20, "FSDocBarChkBx", true},
    {W::FullScreenGui, 0x40, "FSStatusBarChkBx", true},
    {W::FullScreenGui, 0x80, "FSTaskbarChkBx", true},
    {W::EditFlags, 0x1, "DragDropChkBx", false},
    {W::EditFlags, 0x2, "GrpUndoChkBx", false},
    {W::EditFlags, 0x4, "UndoAfterSaveChkBx", false},
    {W::EditFlags, 0x8, "FindWordAtCursorChkBx", false},
    {W::EditFlags, 0x10, "SelWholeWordsChkBx", false},
    {W::EditFlags, 0x20, "SmartCutChkBx", false},
    {W::EditFlags, 0x40, "DiscreteScrollChkBx", false},
    {W::EditFlags, 0x80, "FrmtWithoutSelChkBx", false},
    {W::EditFlags, 0x100, "URLsAsWordsChkBx", false},
    {W::EditFlags, 0x400, "TabLstLvlChkBx", false},
    {W::EditFlags, 0x800, "ClprdHstrChkBx", false},
    {W::EditFlags, 0x8000, "CtrlClkHLinkChkBx", false},
    {W::EditFlags, 0x10000, "SelInstancesChkBx", true},
    {W::EditFlags, 0x100000, "FastNavChkBx", true},
    {W::LoadSaveFlags, 0x1, "CompactRTFChkBx", false},
    {W::LoadSaveFlags, 0x2, "FileNameFromDocChkBx", false},
    {W::LoadSaveFlags, 0x4, "OfferDocPropChkBx", false},
    {W::LoadSaveFlags, 0x8, "SaveCaretPosChkBx", false},
    {W::LoadSaveFlags, 0x40, "ReloadDocsChkBx", false},
    {W::LoadSaveFlags, 0x100, "HLinkChkBx", false},
    {W::LoadSaveFlags, 0x200, "LoadImgChkBx", false},
};

// The code is the name of the language's download and the key of its pack path; the name is shown
// to the user in the download question.
constexpr UILanguage kLanguages[] = {
    {"Deutsch", "de"},
    {"English", ""},
    {"Español", "es"},
    {"Français", "fr"},
    {"简体中文 (Simplified Chinese)", "zh"},
    {"繁體中文 (Traditional Chinese)", "zht"},
};

// While the bit for a kind of document is set, the list shows the "last active" item and the
// stored view mode is not consulted.
constexpr int32_t kRememberFormattedViewMode = 0x10; // FlagsDOn, per kind of document
constexpr int32_t kRememberPlainViewMode = 0x20;
constexpr int32_t kCalculateToClipboard = 0x10;            // FlagsDOff: the first item
constexpr int32_t kSearchPanelFirst = 0x200000;            // Edit Flags: the first item
constexpr int32_t kApostrophesArePunctuation = 0x1;        // FlagsDOff
constexpr int32_t kSelectionMatchesDisabled = 0x10000;     // Edit Flags
constexpr int32_t kFastNavigationDisabled = 0x100000;      // Edit Flags
constexpr int32_t kDragDrop = 0x1;                         // Edit Flags
constexpr int32_t kRecycleBinBit = 0x8000;                 // FlagsDOff
constexpr int32_t kCollapsibleHeadingsDisabled = 2;        // "ColH"
constexpr int32_t kWordCompletionOn = 0x1000;              // Edit Flags
// Marks that completion was switched off together with spell checking, so that switching spelling
// on again can offer to bring it back.
constexpr int32_t kWordCompletionOffWithSpelling = 0x2000; // Edit Flags
constexpr int32_t kViewModeItemCount = 4;
// This item has no entry in kViewModeOfItem, so it must be handled before that array is indexed.
constexpr int32_t kLastActiveViewModeItem = 3;
// The view mode of each item of the default view mode list.
constexpr std::array<int32_t, 3> kViewModeOfItem = {1, 2, 0};
constexpr int32_t kMeasureUnitCount = 5;
constexpr int64_t kMaxSettingsFileBytes = 16 * 1024 * 1024;

constexpr char kDownloadQuestion[] = "Would you like to download the \"%s\" user interface pack?";
constexpr char kDownloadingStatus[] = "Downloading a UI language pack ...";
constexpr char kLoadQuestion[] =
    "Do you want to load the settings from \"%s\", and restart Quillmar?";

bool OneOf(std::string_view control, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), control) != names.end();
}

// Render modes 0-2 draw the document text alike here; the rest need another renderer.
int32_t RenderGroup(int32_t mode)
{
    // Commit compares groups rather than modes: going from mode 0 to 2 needs no relayout.
    return mode < kRenderModesOffered ? 0 : 1;
}

const UILanguage *FindLanguage(const AnsiString &code)
{
    for (const UILanguage &language : kLanguages)
        if (code == language.Code)
            return &language;
    return nullptr;
}

// No value means that the file could not be opened or is larger than the limit; an empty file
// gives an empty string.
std::optional<std::string> ReadSettingsFile(const WideString &path)
{
    std::ifstream in(LocalPath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    // The last read usually fails for being short, yet has delivered bytes, so gcount decides. A
    // file of 70000 bytes arrives as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        // Tested after each block, so memory use stays within one buffer of the limit however
        // large the file is.
        if (static_cast<int64_t>(bytes.size()) > kMaxSettingsFileBytes)
            return std::nullopt;
    }
    return bytes;
}

} // namespace

std::span<const OptionBitOwner> OptionBitOwners()
{
    return kOwners;
}

std::span<const UILanguage> UILanguages()
{
    return kLanguages;
}

// The initialisers after services_ read the member, not the parameter, which has been moved from.
// They depend on services_ being declared ahead of them in the class.
OptionsDialogModel::OptionsDialogModel(TOptionsHolder &holder, OptionsDialogServices services)
    : holder_(holder), services_(std::move(services)), favoriteFonts_(holder.General.FavFonts),
      templates_(DefDocTemplates()), runningRender_(holder.General.TxtRender),
      runningColors_(holder.ColorScheme.ColorModes), language_(services_.runningLanguage),
      interfaceScale_(services_.runningInterfaceScale), userFolder_(services_.runningUserFolder)
{
    // The copy must come before LoadBoxes, which reads its bits from the snapshot.
    CopyOptionsSnapshot(holder.Live, snapshot_);
    LoadBoxes();
}

// The reference leads into snapshot_, so writing through it changes the working copy and not the
// live options. LoadSaveFlags takes the return after the switch, which gives the function a result
// on every path.
int32_t &OptionsDialogModel::WordRef(OptionWord word)
{
    switch (word) {
    case W::GeneralFlags:
        return snapshot_.General->Flags;
    case W::FlagsDOn:
        return snapshot_.General->FlagsDOn;
    case W::FlagsDOff:
        return snapshot_.General->FlagsDOff;
    case W::SpellFlags:
        return snapshot_.General->SCFlags;
    case W::ViewFlags:
        return snapshot_.View->Flags;
    case W::FullScreenGui:
        return snapshot_.View->FS_GUI;
    case W::EditFlags:
        return snapshot_.Edit->Flags;
    case W::LoadSaveFlags:
        break;
    }
    return snapshot_.LoadSave->Flags;
}

int32_t OptionsDialogModel::Word(OptionWord word) const
{
    return const_cast<OptionsDialogModel *>(this)->WordRef(word);
}

// An unknown name stops a debug build at the assertion. Where assertions are off it gives -1,
// which Checked treats as unticked and SetChecked ignores.
int32_t OptionsDialogModel::Owner(std::string_view control) const
{
    for (size_t i = 0; i < std::size(kOwners); ++i)
        if (control == kOwners[i].Control)
            return static_cast<int32_t>(i);
    assert(!"a box without a bit");
    return -1;
}

void OptionsDialogModel::LoadBoxes()
{
    boxes_.clear();
    // The comparison flips inverted rows: for FSMainMenuChkBx a set bit gives true != true, an
    // unticked box, and a clear bit gives a ticked one.
    for (const OptionBitOwner &owner : kOwners)
        boxes_.push_back(((Word(owner.Word) & owner.Bit) != 0) != owner.Inverted);
    // Portable mode never moves files to the trash: the box shows it.
    if (services_.portable)
        boxes_[Owner("RecBinChkBx")] = true;
}

bool OptionsDialogModel::Checked(std::string_view control) const
{
    const int32_t i = Owner(control);
    return i >= 0 && boxes_[i];
}

// The option words are rewritten at once, so code that reads the flags directly sees the change
// without waiting for Commit.
void OptionsDialogModel::SetChecked(std::string_view control, bool checked)
{
    const int32_t i = Owner(control);
    if (i < 0)
        return;
    boxes_[i] = checked;
    StoreBoxes();
}

void OptionsDialogModel::StoreBoxes()
{
    // In portable mode LoadBoxes ticks this box for display whatever the setting says. The stored
    // bit is put aside here and put back at the end, or the forced tick would be saved as the
    // user's choice.
    const int32_t recycleKept = snapshot_.General->FlagsDOff & kRecycleBinBit;
    // Clearing the owned bits first and then setting the wanted ones leaves the bits outside the
    // table alone, such as 0x10 of FlagsDOff, which belongs to the calculate list.
    for (const OptionBitOwner &owner : kOwners)
        WordRef(owner.Word) &= ~owner.Bit;
    // The reverse of LoadBoxes: a bit is set for a ticked normal box or an unticked inverted one.
    for (size_t i = 0; i < std::size(kOwners); ++i)
        if (boxes_[i] != kOwners[i].Inverted)
            WordRef(kOwners[i].Word) |= kOwners[i].Bit;
    int32_t &spell = WordRef(W::SpellFlags);
    int32_t owned = 0;
    for (const OptionBitOwner &owner : kOwners)
        if (owner.Word == W::SpellFlags)
            owned |= owner.Bit;
    // Unlike the other words, the spelling flags lose the bits that no box owns. The fixed ones
    // are then added, and the mask limits the result.
    spell = ((spell & owned) | kSpellFlagsAlwaysSet) & kSpellFlagsMask;
    if (services_.portable)
        snapshot_.General->FlagsDOff =
            (snapshot_.General->FlagsDOff & ~kRecycleBinBit) | recycleKept;
}

// The answers follow the current working values, so a view has to ask again after a change:
// ticking one box can enable another. A name not listed here counts as enabled.
bool OptionsDialogModel::Enabled(std::string_view control) const
{
    if (OneOf(control, {"HistAutoCleanChkBx", "ClrFileChkBx", "ClrFldrChkBx", "ClrSrchChkBx",
                        "ClrEbookChkBx"}))
        return Histories() > 0;
    if (OneOf(control, {"RecBinChkBx", "BrowseBtn"}))
        return !services_.portable;
    if (control == "BinImgChkBx")
        return Checked("CompactRTFChkBx");
    if (control == "UlineSpellMistChkBx")
        return Checked("SplChkAsYouTypeChkBx");
    if (control == "SafeguardEdt")
        return SafeguardOn();
    if (control == "RestoreColModeBtn")
        return ColorModeChanged();
    if (OneOf(control, {"SaveBtn", "LoadBtn"}))
        return !services_.settingsLocked;
    if (control == "UILangBox")
        return !services_.translatorMode;
    return true;
}

// To be called once the box has its new state, because that state selects the branch. Switching
// spelling off with completion on turns edit bits 0x1000 into 0x2000 if the user agrees; switching
// it on again offers the way back.
void OptionsDialogModel::SpellcheckAsYouTypeChanged(const OptionsDialogQuestions &questions)
{
    int32_t &edit = snapshot_.Edit->Flags;
    if (!Checked("SplChkAsYouTypeChkBx")) {
        if ((edit & kWordCompletionOn) == 0)
            return;
        // Completion depends on this answer: if the user declines, the spelling box is ticked
        // again, so that completion does not stay on without it.
        if (questions.disableCompletion(
                GetUIText(GetOptionalMessage(kDisableCompletionEntry).textId)))
            edit = (edit & ~kWordCompletionOn) | kWordCompletionOffWithSpelling;
        else
            SetChecked("SplChkAsYouTypeChkBx", true);
        return;
    }
    // Asked only if completion went off together with spelling. Declining leaves the mark in
    // place, so the question returns the next time.
    if ((edit & kWordCompletionOffWithSpelling) != 0 &&
        questions.enableCompletion(GetUIText(GetOptionalMessage(kEnableCompletionEntry).textId)))
        edit = (edit | kWordCompletionOn) & ~kWordCompletionOffWithSpelling;
}

int32_t OptionsDialogModel::MeasurementItem() const
{
    return EffectiveMeasureUnit(snapshot_.General->Measurements, holder_.Environment);
}

void OptionsDialogModel::SetMeasurementItem(int32_t item)
{
    // Picking the unit already shown stores nothing. A stored value that is resolved through the
    // environment is thus not replaced by a fixed unit just because the list was touched.
    if (item >= 0 && item < kMeasureUnitCount && item != MeasurementItem())
        snapshot_.General->Measurements = item;
}

int32_t OptionsDialogModel::Histories() const
{
    return snapshot_.General->Histories;
}

void OptionsDialogModel::SetHistories(int32_t count)
{
    // Zero is allowed and disables the history clean-up boxes, see Enabled.
    snapshot_.General->Histories = std::clamp(count, 0, kMaxHistories);
}

bool OptionsDialogModel::SafeguardOn() const
{
    return snapshot_.LoadSave->AutoSave > 0;
}

void OptionsDialogModel::SetSafeguardOn(bool on)
{
    // Switching on what is already on must not touch the value, or the user's minutes would fall
    // back to the default.
    if (on != SafeguardOn())
        snapshot_.LoadSave->AutoSave = on ? kDefaultSafeguardMinutes : 0;
}

void OptionsDialogModel::SetSafeguardMinutes(int32_t minutes)
{
    // The minutes double as the switch: 0 means off, and from then on minutes are ignored until
    // SetSafeguardOn puts the default in.
    if (SafeguardOn())
        snapshot_.LoadSave->AutoSave = std::clamp(minutes, 0, kMaxSafeguardMinutes);
}

int32_t OptionsDialogModel::ViewModeItem(int32_t kind) const
{
    // Kind 0 stands for formatted documents; any other value is taken as plain text.
    const int32_t remember = kind == 0 ? kRememberFormattedViewMode : kRememberPlainViewMode;
    if (snapshot_.General->FlagsDOn & remember)
        return kLastActiveViewModeItem;
    const int32_t mode = kind == 0 ? snapshot_.ViewMode : snapshot_.ViewModeTXT;
    const auto it = std::find(kViewModeOfItem.begin(), kViewModeOfItem.end(), mode);
    // Mode 1 is item 0, mode 2 item 1 and mode 0 item 2. An unknown mode also shows as item 2.
    return it == kViewModeOfItem.end() ? 2 : static_cast<int32_t>(it - kViewModeOfItem.begin());
}

void OptionsDialogModel::SetViewModeItem(int32_t kind, int32_t item)
{
    if (item < 0 || item >= kViewModeItemCount)
        return;
    const int32_t remember = kind == 0 ? kRememberFormattedViewMode : kRememberPlainViewMode;
    int32_t &flags = snapshot_.General->FlagsDOn;
    if (item == kLastActiveViewModeItem) {
        // The stored view mode is left as it was; the bit alone makes ViewModeItem report this
        // item.
        flags |= remember;
        return;
    }
    // Without clearing the bit, ViewModeItem would go on reporting "last active" and hide the mode
    // stored next.
    flags &= ~remember;
    (kind == 0 ? snapshot_.ViewMode : snapshot_.ViewModeTXT) = kViewModeOfItem[item];
}

int32_t OptionsDialogModel::SearchToolItem() const
{
    return (snapshot_.Edit->Flags & kSearchPanelFirst) ? 0 : 1;
}

void OptionsDialogModel::SetSearchToolItem(int32_t item)
{
    snapshot_.Edit->Flags = item == 0 ? snapshot_.Edit->Flags | kSearchPanelFirst
                                      : snapshot_.Edit->Flags & ~kSearchPanelFirst;
}

int32_t OptionsDialogModel::CalculateItem() const
{
    return (snapshot_.General->FlagsDOff & kCalculateToClipboard) ? 0 : 1;
}

void OptionsDialogModel::SetCalculateItem(int32_t item)
{
    int32_t &flags = snapshot_.General->FlagsDOff;
    flags = item == 0 ? flags | kCalculateToClipboard : flags & ~kCalculateToClipboard;
}

bool OptionsDialogModel::ClipFormatCopied(int32_t format) const
{
    // The bits are exclusions: a set bit means that the format is not copied, so 0 copies them
    // all. The format number is the bit position; format 3 is bit 0x8.
    return (snapshot_.Edit->ClipFmts & (1 << format)) == 0;
}

void OptionsDialogModel::SetClipFormatCopied(int32_t format, bool copied)
{
    int32_t &formats = snapshot_.Edit->ClipFmts;
    formats = copied ? formats & ~(1 << format) : formats | (1 << format);
}

int32_t OptionsDialogModel::RenderItem() const
{
    const int32_t mode = snapshot_.General->TxtRender;
    // A stored mode that the list does not offer shows as item 0, but stays stored until the user
    // picks an item.
    return mode >= 0 && mode < kRenderModesOffered ? mode : 0;
}

void OptionsDialogModel::SetRenderItem(int32_t item)
{
    // Compared with the stored mode and not with the item shown, so picking item 0 still replaces
    // a mode that is not offered.
    if (item < 0 || item >= kRenderModesOffered || item == snapshot_.General->TxtRender)
        return;
    snapshot_.General->TxtRender = item;
    // The live value is changed for the preview and the snapshot along with it, so that Commit
    // copies the same mode. The flag tells Revert to put the old one back.
    holder_.General.TxtRender = item;
    renderPreviewed_ = true;
    if (services_.refreshDocumentWindows)
        services_.refreshDocumentWindows();
}

// Returns a reference into the live holder, so the colour setters change the running scheme and
// not the snapshot. The index is capped at the last mode in case the stored number is too large.
TColorMode &OptionsDialogModel::CurrentMode()
{
    TColorModeState &state = holder_.ColorScheme.ColorModes;
    return state.Modes[std::min<int32_t>(state.Current, kColorModeCount - 1)];
}

const TColorMode &OptionsDialogModel::CurrentMode() const
{
    return const_cast<OptionsDialogModel *>(this)->CurrentMode();
}

void OptionsDialogModel::PreviewColors()
{
    // Set even where no callback is installed, because the live colours have changed and Revert
    // must restore them either way.
    colorsPreviewed_ = true;
    if (services_.applyColorMode)
        services_.applyColorMode();
}

int32_t OptionsDialogModel::ColorMode() const
{
    return holder_.ColorScheme.ColorModes.Current;
}

void OptionsDialogModel::SetColorMode(int32_t mode)
{
    if (mode < 0 || mode >= kColorModeCount || mode == ColorMode())
        return;
    holder_.ColorScheme.ColorModes.Current = static_cast<uint8_t>(mode);
    // Picking a mode by hand ends following the desktop, which could otherwise switch it away
    // again. Picking the mode already current returns above and leaves following as it is.
    holder_.ColorScheme.ColorModes.FollowSystem = 0;
    PreviewColors();
}

bool OptionsDialogModel::AutoColorModeAvailable() const
{
    return holder_.Environment.systemDark.has_value();
}

bool OptionsDialogModel::AutoColorMode() const
{
    return holder_.ColorScheme.ColorModes.FollowSystem != 0;
}

void OptionsDialogModel::SetAutoColorMode(bool on)
{
    FollowDesktopColorMode(holder_.ColorScheme.ColorModes, on, holder_.Environment.systemDark);
    PreviewColors();
}

uint32_t OptionsDialogModel::GuiColor() const
{
    return static_cast<uint32_t>(CurrentMode().Background);
}

void OptionsDialogModel::SetGuiColor(uint32_t color)
{
    // Marked as changed only: the interface takes the base colour on OK.
    CurrentMode().Background = static_cast<int32_t>(color);
    // Revert restores the colours only if this is set, so it is needed here even though nothing is
    // redrawn yet.
    colorsPreviewed_ = true;
}

int32_t OptionsDialogModel::ColorPreset() const
{
    return FindColorPreset(CurrentMode().Scheme);
}

void OptionsDialogModel::SetColorPreset(int32_t preset)
{
    // The preset number is a position in this list, whose second member is the scheme;
    // out-of-range numbers change nothing.
    const auto presets = FillColorSchemeList();
    if (preset < 0 || preset >= static_cast<int32_t>(presets.size()))
        return;
    CurrentMode().Scheme = presets[preset].second;
    PreviewColors();
}

int32_t OptionsDialogModel::DocumentColor(int32_t slot) const
{
    return slot >= 0 && slot < kColorSchemeSlotCount ? CurrentMode().Scheme.Slots[slot]
                                                     : kUnsetSchemeColor;
}

void OptionsDialogModel::SetDocumentColor(int32_t slot, int32_t color)
{
    if (slot < 0 || slot >= kColorSchemeSlotCount)
        return;
    CurrentMode().Scheme.Slots[slot] = color;
    PreviewColors();
}

bool OptionsDialogModel::ColorModeChanged() const
{
    // Capped in the same way as in CurrentMode, so that the mode is compared with its own
    // defaults.
    const int32_t mode = std::min<int32_t>(ColorMode(), kColorModeCount - 1);
    return !(CurrentMode() == DefaultColorModes()[mode]);
}

void OptionsDialogModel::RestoreDefaultColors()
{
    // Replaces the whole current mode, background and scheme together; the other modes keep their
    // colours.
    CurrentMode() = DefaultColorModes()[std::min<int32_t>(ColorMode(), kColorModeCount - 1)];
    PreviewColors();
}

// True means that the language is chosen for the next start; the running interface stays as it is.
// On false the earlier choice stands, whether the code was unknown, the download was declined or
// it failed.
bool OptionsDialogModel::ChooseLanguage(const AnsiString &code,
                                        const OptionsDialogQuestions &questions)
{
    const UILanguage *language = FindLanguage(code);
    if (language == nullptr || services_.translatorMode)
        return false;
    // An empty code needs no pack; any other is accepted without a question when its pack is
    // already on disk.
    if (code.empty() || FileExists(GetLanguagePackPath(platform::Utf8ToWide(code)))) {
        language_ = code;
        return true;
    }
    if (!questions.confirm(FillTextArgs(kDownloadQuestion, {language->Name})))
        return false;
    // The target folder is created first, so the download has a place to write to.
    ForceFolders(ExtractFilePath(GetLanguagePackPath(platform::Utf8ToWide(code))));
    if (services_.showStatus)
        services_.showStatus(kDownloadingStatus);
    // For code "de" this asks for "lang/de.zip". Without a download service the result is false,
    // as for a failed download.
    const bool fetched =
        services_.download && services_.download("lang/" + code + ".zip",
                                                 GetLanguagePackPath(platform::Utf8ToWide(code)));
    // The status is cleared on success and failure alike, before either return below.
    if (services_.showStatus)
        services_.showStatus({});
    // A reported success is not enough: the pack must really be on disk before the language is
    // chosen.
    if (!fetched || !FileExists(GetLanguagePackPath(platform::Utf8ToWide(code))))
        return false;
    language_ = code;
    return true;
}

void OptionsDialogModel::SetInterfaceScale(int32_t percent)
{
    // Rounds down to a whole step counted from the minimum. If the minimum were 50 and the step
    // 25, 110 would lose (110 - 50) % 25 = 10 and become 100.
    percent -= (percent - kMinInterfaceScale) % kInterfaceScaleStep;
    interfaceScale_ = std::clamp(percent, kMinInterfaceScale, kMaxInterfaceScale);
}

bool OptionsDialogModel::SetUserFolder(const WideString &folder)
{
    // Portable mode keeps its folder, and a folder that does not exist is refused rather than
    // created.
    if (services_.portable || folder.empty() || !FolderExists(folder))
        return false;
    userFolder_ = IncludeTrailingBackslash(folder);
    return true;
}

bool OptionsDialogModel::RestartNeeded() const
{
    return language_ != services_.runningLanguage ||
           interfaceScale_ != services_.runningInterfaceScale ||
           IncludeTrailingBackslash(userFolder_) !=
               IncludeTrailingBackslash(services_.runningUserFolder);
}

// Kind 0 is the template of formatted documents and kind 1 that of plain text; other kinds give
// null. The document is opened on first use and kept in its slot until Commit or Revert.
TDoc *OptionsDialogModel::DefaultTemplate(int32_t kind)
{
    if (kind < 0 || kind > 1)
        return nullptr;
    TemplateSlot &slot = slots_[kind];
    if (!slot.opened) {
        // Set before the attempt, so a template that fails to open is not tried again on each
        // call; the result then stays null.
        slot.opened = true;
        int32_t format = DefDocTemplates().DefDocFmt;
        // When new documents default to plain text, the formatted kind would get the plain-text
        // template as well, so it takes the RTF one.
        if (kind == 0 && format == dfText)
            format = dfRtf;
        slot.doc = OpenTemplateDocument(GetFormatTemplateName(kind == 0 ? format : dfText));
        // Revert undoes back to this point, so edits made before the dialog opened the template
        // are kept.
        if (slot.doc)
            slot.historyIndex = slot.doc.Get()->History().Index();
    }
    return slot.doc.Get();
}

void OptionsDialogModel::MarkTemplateChanged(int32_t kind)
{
    // A slot is marked only if it holds a document; Commit and Revert rely on this when they use
    // the document of a changed slot.
    if (kind >= 0 && kind <= 1 && slots_[kind].doc)
        slots_[kind].changed = true;
}

Status OptionsDialogModel::StorePendingValues()
{
    // The language goes into the snapshot and reaches the live options when Commit copies it, so
    // this call belongs before Commit. Folder and scale go to the system data, which is saved
    // here.
    snapshot_.General->UI_Lang = language_;
    TSysData &data = GetSysData();
    // The folder is written as the one for the next start and only if it differs; the running
    // folder is not switched here.
    if (IncludeTrailingBackslash(userFolder_) !=
        IncludeTrailingBackslash(services_.runningUserFolder))
        data.SetItem(kSysItemNextUserDataFolder,
                     platform::WideToUtf8(ExcludeTrailingBackslash(userFolder_)));
    data.SetItem(kSysItemInterfaceScale, std::to_string(interfaceScale_));
    return data.Save();
}

void OptionsDialogModel::DropPendingValues()
{
    // With all three back at their running values, RestartNeeded answers false.
    userFolder_ = services_.runningUserFolder;
    language_ = services_.runningLanguage;
    interfaceScale_ = services_.runningInterfaceScale;
}

// Order matters here. The notes compare the snapshot with the live options, so they must be filled
// before the copy makes both alike; the interface is refreshed and the caller told only after
// everything is stored.
OptionsApplyNotes OptionsDialogModel::Commit()
{
    StoreBoxes();
    TGlobalDynamicOptions &live = holder_.Live;
    // The mask has one bit for each format. If all are set, nothing would be copied at all, so the
    // exclusions are dropped and every format is copied.
    if ((snapshot_.Edit->ClipFmts & ((1 << kClipFormatCount) - 1)) == (1 << kClipFormatCount) - 1)
        snapshot_.Edit->ClipFmts = 0;
    OptionsApplyNotes notes;
    const bool wasDisabled = live.Edit->ColH == kCollapsibleHeadingsDisabled;
    const bool nowDisabled = snapshot_.Edit->ColH == kCollapsibleHeadingsDisabled;
    // The render mode is compared with the one from construction, as a preview has already changed
    // the live value and would hide the difference.
    notes.relayout = wasDisabled != nowDisabled ||
                     RenderGroup(runningRender_) != RenderGroup(snapshot_.General->TxtRender);
    notes.headingsDisabled = nowDisabled;
    // The exclusive or leaves the bits that differ, and the mask picks the one for apostrophes.
    notes.apostropheChanged = ((live.General->FlagsDOff ^ snapshot_.General->FlagsDOff) &
                               kApostrophesArePunctuation) != 0;
    notes.selectionMatchesOff = (snapshot_.Edit->Flags & kSelectionMatchesDisabled) != 0;
    notes.fastNavigationOff = (snapshot_.Edit->Flags & kFastNavigationDisabled) != 0;
    notes.fullScreenHideChanged = live.View->FS_GUI != snapshot_.View->FS_GUI;
    notes.dragDrop = (snapshot_.Edit->Flags & kDragDrop) != 0;
    snapshot_.General->FavFonts = favoriteFonts_;
    std::sort(snapshot_.General->FavFonts.begin(), snapshot_.General->FavFonts.end());
    CopyOptionsSnapshot(snapshot_, live);
    DefDocTemplates() = templates_;
    for (TemplateSlot &slot : slots_) {
        // A template that is also open as a document goes through the normal save; one loaded for
        // the dialog alone is written directly as a template.
        if (slot.changed && slot.doc.IsOpenDocument())
            FileSave(*slot.doc.Get());
        else if (slot.changed)
            SaveTemplate(*slot.doc.Get());
        // Releases the document, so a later DefaultTemplate call opens the template anew.
        slot = TemplateSlot();
    }
    // The previews are now the accepted settings; with the flags cleared, a later Revert does not
    // take them back.
    renderPreviewed_ = false;
    colorsPreviewed_ = false;
    CommitDictionaryChanges();
    holder_.ApplyToUI();
    if (services_.applied)
        services_.applied(notes);
    return notes;
}

// Takes back what the dialog did outside the snapshot: previews, template edits, dictionary
// changes and the values waiting for a restart. The boxes and other snapshot values need no
// undoing here, since they never reached the live options.
void OptionsDialogModel::Revert()
{
    if (renderPreviewed_) {
        holder_.General.TxtRender = runningRender_;
        snapshot_.General->TxtRender = runningRender_;
        renderPreviewed_ = false;
        if (services_.refreshDocumentWindows)
            services_.refreshDocumentWindows();
    }
    // A template opened for the dialog alone goes with its changes; one open in a window
    // has its changes undone.
    for (TemplateSlot &slot : slots_) {
        if (slot.changed && slot.doc.IsOpenDocument())
            for (int32_t index = slot.doc.Get()->History().Index(); index > slot.historyIndex;) {
                Undo(*slot.doc.Get(), true);
                const int32_t after = slot.doc.Get()->History().Index();
                // Stops when an undo step no longer lowers the index, which would otherwise loop
                // for ever. Opened at index 3 and now at 5, a template is normally undone to 4 and
                // then to 3.
                if (after >= index)
                    break;
                index = after;
            }
        slot = TemplateSlot();
    }
    if (colorsPreviewed_) {
        // Restores all modes, the current one and the follow-the-desktop setting in one
        // assignment.
        holder_.ColorScheme.ColorModes = runningColors_;
        colorsPreviewed_ = false;
        if (services_.applyColorMode)
            services_.applyColorMode();
    }
    RevertDictionaryChanges();
    DropPendingValues();
}

Status OptionsDialogModel::SaveToFile(const WideString &path) const
{
    // Writes the working copy, so edits not yet committed are in the file while the live options
    // stay unchanged.
    return holder_.WriteSettings(snapshot_, path);
}

// Replaces the settings file with the chosen one and schedules a restart, which is when the new
// settings are read. The options in memory are not touched, and false means that no restart was
// scheduled.
bool OptionsDialogModel::LoadFromFile(const WideString &path,
                                      const OptionsDialogQuestions &questions)
{
    if (services_.settingsLocked)
        return false;
    if (!questions.confirm(FillTextArgs(kLoadQuestion, {platform::WideToUtf8(path)})))
        return false;
    // Read in full before the settings file is touched, so a file that cannot be read, or is too
    // large, leaves the current settings in place.
    const std::optional<std::string> bytes = ReadSettingsFile(path);
    if (!bytes) {
        questions.reportFailure(
            FillTextArgs(GetUIText(kTextCannotOpenFile), {platform::WideToUtf8(path)}));
        return false;
    }
    // The atomic write leaves either the old file or the complete new one, never a partly written
    // mixture.
    const Status written = platform::WriteFileAtomically(LocalPath(services_.settingsFile), *bytes);
    if (!written) {
        // The failure may name the file it concerns as its first argument; if it names none, the
        // settings file is reported.
        const WideString &file = written.message().args.empty() ? services_.settingsFile
                                                                : written.message().args.front();
        questions.reportFailure(
            FillTextArgs(GetUIText(written.message().textId), {platform::WideToUtf8(file)}));
        return false;
    }
    ScheduleRestart(services_.restartArguments);
    // Set only after the write succeeded and the restart is scheduled, so it never stands for a
    // failed load.
    settingsLoaded_ = true;
    return true;
}
