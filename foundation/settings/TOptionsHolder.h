#pragma once
// The program's options: the one object that reads them all from the settings file at
// start-up and writes them all back in one pass into a new file. It keeps the records of
// the sections it owns itself; the modules above this layer that keep options of their own
// (hot keys, toolbars, the main window, sounds, ...) register a section owner, and while a
// module has not registered one its stored keys and sections are passed on unchanged.
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/OverusedWordsOptions.h"
#include "foundation/settings/TFileList.h"
#include "foundation/settings/TPerDocumentList.h"
#include "foundation/text/TDateTimeFormatInfo.h"
#include "platform/Status.h"

#include <array>
#include <functional>

class TSettingsStorage;
struct SettingsFileSwitches;

// The version this release writes as General/LastRunVer.
constexpr int32_t kThisVersionNumber = 40403007;

// The modules whose settings the holder reads and writes through callbacks, in the order
// their parts come in the file.
enum class TOptionOwner : int32_t
{
    HotKeys,              // keys of "General"
    FormatPalette,        // General/FormatPalette
    ListGallery,          // General/ListGallery
    Toolbars,             // General/Toolbars and ToolbarsClassic
    DocumentTemplates,    // section "DefDocTemplates"
    MainWindow,           // section "MainWnd"
    LanguageHistory,      // section "LangHistory"
    AutocorrectLanguages, // sections "Autocorrect\%d"
    Hyphenation,          // section "Hyphenation"
    Sounds,               // sections "Sounds\..."
    Count
};

struct TOptionSectionOwner
{
    // Read runs at its place in the read pass (none: the module reads at its own time);
    // Write selects its section (or writes into "General", selected) at its place in the
    // write pass.
    std::function<void(TSettingsStorage &)> Read;
    std::function<void(TSettingsStorage &)> Write;
};

class TOptionsHolder
{
public:
    // Every record at its default.
    TOptionsHolder();
    TOptionsHolder(const TOptionsHolder &) = delete;
    TOptionsHolder &operator=(const TOptionsHolder &) = delete;

    void RegisterOwner(TOptionOwner owner, TOptionSectionOwner callbacks);
    void RemoveOwner(TOptionOwner owner);

    // The read pass, from the program-wide store opened at start-up; that store also gives
    // the write pass the parts of absent owners.
    void ReadSettings();
    // The write pass into a new file at path, replacing the old one only when complete.
    Status WriteSettings(const TGlobalDynamicOptions &snapshot, const WideString &path) const;
    // The live options into the settings file, unless the command line said "dss".
    Status SaveSettings(const SettingsFileSwitches &switches) const;
    // SaveSettings while automatic saving is on (LoadSave/AutoSave above 0 minutes).
    Status SavePendingSettings(const SettingsFileSwitches &switches) const;

    // The measurement unit in use (a TMeasureUnit value).
    int32_t MeasureUnit() const;
    // A document file opened or saved: to the top of RecentDocs, its folder to the top of
    // DocPaths; then RecentDocumentsChanged runs.
    void AddRecentDocument(const WideString &path);
    // A document file saved (or moved by a save): to the top of RecentDocs; its old name
    // leaves the list. Both run RecentDocumentsChanged.
    void AddRecentFile(const WideString &path);
    void RemoveRecentFile(const WideString &path);
    // Installed by the program: the recent documents' menu must be built again.
    std::function<void()> RecentDocumentsChanged;

    // Cuts the recent lists to General/Histories entries (first dropping the entries that
    // are gone, when FlagsDOff asks so). Whether RecentDocs changed.
    bool TrimRecentLists();
    // The overused-word data of the language's primary language.
    TOverusedWords_LangData &GetOverusedWordsData(int32_t language);
    // Paints with the chosen colour mode's scheme.
    void ApplyColorMode() const;
    // After the options changed: the chosen colour mode is applied, the recent lists are
    // trimmed, then OptionsApplied runs (the program's part: the option values of the
    // layers below it, command states and captions).
    void ApplyToUI();
    std::function<void()> OptionsApplied;
    // The view options of a document window: the preview's while its document is in print
    // preview, else the normal ones.
    const TViewControls &GetViewOptionsFor(bool printPreview) const
    {
        return printPreview ? Preview.View : NormalView;
    }

    TOptionsEnvironment Environment;
    TGeneralOptions General;
    TViewOptions View;
    TEditOptions Edit;
    TLoadSaveOptions LoadSave;
    // Points at the four records above.
    TGlobalDynamicOptions Live;

    TEnvelopeOptions Envelopes;
    TPreviewOptions Preview;
    TViewControls NormalView;
    TFindReplaceOptions FindReplace;
    TPrintOptions Print;
    TAutocorrectOptions Autocorrect;
    TSaveAsWebOptions SaveAsWeb;
    TClipLibraryOptions ClipLib;
    TColorSchemeOptions ColorScheme;
    TDateTimeFormatInfo DateTime;
    TOverusedWordsOptions OverusedWords;

    TPerDocumentList WritingData{TPerDocumentListKind::WritingData};
    TPerDocumentList EbookMeta{TPerDocumentListKind::EbookMeta};
    TFileList DocPaths{TFileListKind::Folders};
    TFileList PicPaths{TFileListKind::Folders};
    TFileList RecentDocs{TFileListKind::Files};
    TFileList InsertDocs{TFileListKind::Files};
    TFileList InsertPics{TFileListKind::Files};

private:
    void ReadSections(TSettingsStorage &store, bool withOwners);
    void ReadOwner(TOptionOwner owner, TSettingsStorage &store) const;
    void ReadRecentLists(TSettingsStorage &store);
    void WriteRecentLists(TSettingsStorage &file, int32_t flagsDOff) const;
    void WriteGeneral(TSettingsStorage &file, const TGlobalDynamicOptions &snapshot) const;
    void WriteSections(TSettingsStorage &file, const TGlobalDynamicOptions &snapshot) const;
    // The owner's part: through its callback, else copied from the store read.
    void WriteOwner(TOptionOwner owner, TSettingsStorage &file) const;

    std::array<TOptionSectionOwner, static_cast<size_t>(TOptionOwner::Count)> owners_;
};

TOptionsHolder &GetOptionsHolder();
