/*
 * Holds the program's options, fills them from the settings store and writes them back as a
 * complete new file. The constructor fills the members from an empty store, ReadSettings fills
 * them again from the opened one, and SaveSettings passes them through WriteSettings and
 * WriteSections to a fresh TIniFile. Some parts of the file belong to other components, which
 * register callbacks for them; when an owner has no Write callback, its lines are copied from the
 * store opened at start-up. That store therefore has to live until the last write, and a part that
 * is neither written nor copied disappears from the file.
 */
#include "foundation/settings/TOptionsHolder.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TIniFile.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// What an owner keeps in the file, so that the write pass can pass it on unchanged.
struct OwnedParts
{
    // Keys inside the shared section "General", for owners without a section of their own.
    std::vector<std::string_view> generalKeys;
    std::string_view section;       // a whole section
    std::string_view sectionPrefix; // every section whose name starts so
};

// Indexed by the owner's number, so the rows have to stand in the order of TOptionOwner; the
// assertion checks just their count. The backslash in "Autocorrect\\" keeps the plain section
// "Autocorrect" out, which WriteAutocorrectOptions writes itself.
const OwnedParts &PartsOf(TOptionOwner owner)
{
    static const OwnedParts parts[] = {
        {{"HotKeyOverridesEx", "ComplexCmdHotKeys0", "ComplexCmdHotKeys1", "ComplexCmdHotKeys2",
          "ComplexCmdHotKeys3", "SymbolHotKeys", "FavSymbols"},
         {},
         {}},
        {{"FormatPalette"}, {}, {}},
        {{"ListGallery"}, {}, {}},
        {{"Toolbars", "ToolbarsClassic"}, {}, {}},
        {{}, "DefDocTemplates", {}},
        {{}, "MainWnd", {}},
        {{}, "LangHistory", {}},
        {{}, {}, "Autocorrect\\"},
        {{}, "Hyphenation", {}},
        {{}, {}, "Sounds\\"},
    };
    static_assert(std::size(parts) == static_cast<size_t>(TOptionOwner::Count));
    return parts[static_cast<size_t>(owner)];
}

// Copies the values as text without interpreting them. A null onlyKeys takes every line.
void CopyLines(TSettingsStorage &file, const std::vector<std::pair<AnsiString, AnsiString>> &lines,
               const std::vector<std::string_view> *onlyKeys)
{
    for (const auto &[key, value] : lines)
        if (onlyKeys == nullptr ||
            std::find(onlyKeys->begin(), onlyKeys->end(), key) != onlyKeys->end())
            file.WriteString(key, value);
}

void CopyOwnedParts(const OwnedParts &parts, TSettingsStorage &source, TSettingsStorage &file)
{
    // These lines go to whichever section is selected in the target, so the caller has to have
    // "General" selected there.
    if (!parts.generalKeys.empty())
        CopyLines(file, source.SectionLines("General"), &parts.generalKeys);
    for (const AnsiString &name : source.SectionNames()) {
        const bool owned = (!parts.section.empty() && name == parts.section) ||
                           (!parts.sectionPrefix.empty() && name.starts_with(parts.sectionPrefix));
        if (!owned)
            continue;
        file.SelectSection(name);
        CopyLines(file, source.SectionLines(name), nullptr);
    }
}

} // namespace

TOptionsHolder::TOptionsHolder() : Environment(CurrentOptionsEnvironment())
{
    // Live points into this object, so a copy of the holder would still refer to the options of
    // the original.
    Live.General = &General;
    Live.View = &View;
    Live.Edit = &Edit;
    Live.LoadSave = &LoadSave;
    TSettingsStorage defaults;
    // Gives every option its default before a file is opened. Owners are left out, and the colour
    // mode is not applied yet.
    ReadSections(defaults, false);
}

// Does not read anything: an owner registered after ReadSettings has to be served through
// ReadOwner.
void TOptionsHolder::RegisterOwner(TOptionOwner owner, TOptionSectionOwner callbacks)
{
    owners_[static_cast<size_t>(owner)] = std::move(callbacks);
}

void TOptionsHolder::RemoveOwner(TOptionOwner owner)
{
    // From now on the owner's part is copied from the store opened at start-up, so changes it made
    // since then are written only if it saved before leaving.
    owners_[static_cast<size_t>(owner)] = {};
}

void TOptionsHolder::ReadOwner(TOptionOwner owner, TSettingsStorage &store) const
{
    const TOptionSectionOwner &callbacks = owners_[static_cast<size_t>(owner)];
    if (callbacks.Read)
        callbacks.Read(store);
}

void TOptionsHolder::ReadSettings()
{
    ReadSections(GetSettingsStore(), true);
}

// Of the owners, only the toolbars, the document templates and the main window are read here. With
// withOwners false the colour mode is left alone too.
void TOptionsHolder::ReadSections(TSettingsStorage &store, bool withOwners)
{
    // Has to come first: later readers take their input from General, such as its flags for new
    // documents and the run count for the view.
    ReadGeneralOptions(store, General, Environment);
    EbookMeta.Read(store, "EbookMeta");
    WritingData.Read(store, "WritingData");
    if (withOwners)
        ReadOwner(TOptionOwner::Toolbars, store);
    if (withOwners)
        ReadOwner(TOptionOwner::DocumentTemplates, store);
    ReadEnvelopeOptions(store, Envelopes);
    if (withOwners)
        ReadOwner(TOptionOwner::MainWindow, store);
    ReadNewDocParams(store, Live, General.Flags);
    ReadPreviewOptions(store, Preview);
    ReadFindReplaceOptions(store, FindReplace);
    // A run count of 0 tells the view options that this is the first run.
    ReadViewOptions(store, View, NormalView, General.RunCount == 0, Environment);
    ReadEditOptions(store, Edit);
    ReadLoadSaveOptions(store, LoadSave);
    ReadRecentLists(store);
    ReadPrintOptions(store, Print);
    ReadColorSchemeOptions(store, ColorScheme, Environment);
    if (withOwners)
        ApplyColorMode();
    ReadAutocorrectOptions(store, Autocorrect);
    ReadSaveAsWebOptions(store, SaveAsWeb);
    ReadClipLibraryOptions(store, ClipLib);
    DateTime.Read(store, Environment.userLanguage);
    ReadOverusedWordsOptions(store, OverusedWords);
}

void TOptionsHolder::ReadRecentLists(TSettingsStorage &store)
{
    // The lists are loaded at the length they have in the file; TrimRecentLists cuts them to
    // General.Histories later.
    DocPaths.Load(store, "DocPaths");
    PicPaths.Load(store, "PicPaths");
    RecentDocs.Load(store, "RecentDocs");
    InsertDocs.Load(store, "InsertDocs");
    InsertPics.Load(store, "InsertPics");
}

// A set flag leaves its lists out of the new file altogether, so they are empty at the next start.
// The lists in memory are not touched.
void TOptionsHolder::WriteRecentLists(TSettingsStorage &file, int32_t flagsDOff) const
{
    if ((flagsDOff & kDontStoreFolderLists) == 0) {
        DocPaths.Save(file, "DocPaths");
        PicPaths.Save(file, "PicPaths");
    }
    if ((flagsDOff & kDontStoreFileLists) == 0) {
        RecentDocs.Save(file, "RecentDocs");
        InsertDocs.Save(file, "InsertDocs");
        InsertPics.Save(file, "InsertPics");
    }
}

void TOptionsHolder::AddRecentDocument(const WideString &path)
{
    RecentDocs.AddPath(path, General.Histories);
    // The folder goes into the list of document folders as well, which AddRecentFile leaves alone.
    // A locked folder list ignores it.
    DocPaths.AddPath(ExtractFilePath(path), General.Histories);
    if (RecentDocumentsChanged)
        RecentDocumentsChanged();
}

void TOptionsHolder::AddRecentFile(const WideString &path)
{
    RecentDocs.AddPath(path, General.Histories);
    if (RecentDocumentsChanged)
        RecentDocumentsChanged();
}

void TOptionsHolder::RemoveRecentFile(const WideString &path)
{
    if (RecentDocs.RemovePath(path) && RecentDocumentsChanged)
        RecentDocumentsChanged();
}

bool TOptionsHolder::TrimRecentLists()
{
    // All five lists are trimmed, but the result speaks of the recent documents alone, as these
    // are what RecentDocumentsChanged reports.
    const bool removeMissing = (General.FlagsDOff & kRemoveObsoleteHistoryEntries) != 0;
    const bool recentDocsChanged = RecentDocs.Trim(General.Histories, removeMissing);
    for (TFileList *list : {&DocPaths, &InsertDocs, &PicPaths, &InsertPics})
        list->Trim(General.Histories, removeMissing);
    return recentDocsChanged;
}

void TOptionsHolder::WriteOwner(TOptionOwner owner, TSettingsStorage &file) const
{
    const TOptionSectionOwner &callbacks = owners_[static_cast<size_t>(owner)];
    if (callbacks.Write)
        callbacks.Write(file);
    else
        CopyOwnedParts(PartsOf(owner), GetSettingsStore(), file);
}

void TOptionsHolder::WriteGeneral(TSettingsStorage &file,
                                  const TGlobalDynamicOptions &snapshot) const
{
    const TGeneralOptions &general = *snapshot.General;
    file.SelectSection("General");
    file.WriteStrNonEmpty("UI_Lang", general.UI_Lang);
    file.WriteInteger("LastRunVer", kThisVersionNumber);
    // The count in memory is not raised, so saving several times in one run stores the same
    // number: after reading 4, each save writes 5.
    file.WriteInteger("RunCount", general.RunCount + 1);
    WriteGeneralOptions(file, general);
    WriteOwner(TOptionOwner::HotKeys, file);
    // The owner of the hot keys may have selected another section. If "General" is still the one
    // being written, this changes nothing.
    file.SelectSection("General");
    WriteFavouriteFonts(file, general);
    if ((general.FlagsDOff & kDontStoreEbookMeta) == 0)
        EbookMeta.Write(file, "EbookMeta", Environment.today);
    WritingData.Write(file, "WritingData", Environment.today);
    WriteOwner(TOptionOwner::FormatPalette, file);
    // Without the flag the list gallery is neither written nor copied, so the new file does not
    // have it.
    if ((general.Flags & kStoreListGallery) != 0)
        WriteOwner(TOptionOwner::ListGallery, file);
    WriteOwner(TOptionOwner::Toolbars, file);
}

// The general, view, edit, load and save options and the new document parameters come from the
// snapshot, everything else from this object's current members. The storing flags are the
// snapshot's too.
void TOptionsHolder::WriteSections(TSettingsStorage &file,
                                   const TGlobalDynamicOptions &snapshot) const
{
    const int32_t flagsDOff = snapshot.General->FlagsDOff;
    WriteGeneral(file, snapshot);
    WriteOwner(TOptionOwner::DocumentTemplates, file);
    WriteEnvelopeOptions(file, Envelopes);
    WriteOwner(TOptionOwner::MainWindow, file);
    WriteNewDocParams(file, snapshot);
    WritePreviewOptions(file, Preview);
    WriteFindReplaceOptions(file, FindReplace, (flagsDOff & kDontStoreSearchHistories) == 0);
    WriteViewOptions(file, *snapshot.View, NormalView, Environment);
    WriteEditOptions(file, *snapshot.Edit);
    WriteLoadSaveOptions(file, *snapshot.LoadSave);
    WriteRecentLists(file, flagsDOff);
    WritePrintOptions(file, Print);
    WriteOwner(TOptionOwner::LanguageHistory, file);
    WriteColorSchemeOptions(file, ColorScheme, Environment);
    WriteAutocorrectOptions(file, Autocorrect);
    WriteOwner(TOptionOwner::AutocorrectLanguages, file);
    WriteSaveAsWebOptions(file, SaveAsWeb);
    WriteClipLibraryOptions(file, ClipLib);
    DateTime.Write(file);
    WriteOwner(TOptionOwner::Hyphenation, file);
    WriteOwner(TOptionOwner::Sounds, file);
    WriteOverusedWordsOptions(file, OverusedWords);
}

Status TOptionsHolder::WriteSettings(const TGlobalDynamicOptions &snapshot,
                                     const WideString &path) const
{
    // Opened for writing, so the existing file is not read. Owned parts are copied from the
    // separate store opened at start-up, which was loaded into memory as a whole, so path may name
    // that same file.
    TIniFile file(path, true);
    WriteSections(file, snapshot);
    return file.Save();
}

Status TOptionsHolder::SaveSettings(const SettingsFileSwitches &switches) const
{
    if (switches.dontSave)
        return Status::Ok();
    return WriteSettings(Live, GetSettingsFilePath(switches));
}

Status TOptionsHolder::SavePendingSettings(const SettingsFileSwitches &switches) const
{
    // AutoSave at 0 or below turns this save off; SaveSettings itself does not look at it.
    if (LoadSave.AutoSave <= 0)
        return Status::Ok();
    return SaveSettings(switches);
}

TOverusedWords_LangData &TOptionsHolder::GetOverusedWordsData(int32_t language)
{
    // The leading "::" is needed, since inside the class the name would find this method instead
    // of the free function.
    return ::GetOverusedWordsData(OverusedWords, language, General.LastRunVer,
                                  GetProgramFolder(kSpellcheckFolder));
}

void TOptionsHolder::ApplyColorMode() const
{
    const TColorModeState &state = ColorScheme.ColorModes;
    SetColorMode(state.Modes[state.Current]);
}

void TOptionsHolder::ApplyToUI()
{
    ApplyColorModeToUI();
    // The trim stands first in the condition so that it runs even when no callback is set.
    if (TrimRecentLists() && RecentDocumentsChanged)
        RecentDocumentsChanged();
    // Called last, so that listeners find the colours applied and the lists already trimmed.
    if (OptionsApplied)
        OptionsApplied();
}

int32_t TOptionsHolder::MeasureUnit() const
{
    return EffectiveMeasureUnit(General.Measurements, Environment);
}

TOptionsHolder &GetOptionsHolder()
{
    // Built on the first call, and the constructor then asks for the screen, the locale and the
    // date. The date in Environment is not renewed here when the program runs past midnight.
    static TOptionsHolder holder;
    return holder;
}
