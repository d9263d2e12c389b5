#pragma once
// The Options dialog's rules, without a window. The dialog edits a snapshot of the program
// options; the check boxes own single bits of a few option words, and the table of those
// bits is data, read into the boxes once and written back by one routine, so that a box
// changes only its own bit and the bits the dialog does not own stay as they were. The
// render mode and the colour modes preview on the live options at once; Cancel puts them
// back. OK copies the snapshot over the live options.
#include "foundation/colors/TColorMode.h"
#include "foundation/settings/OptionRecords.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"
#include "services/templates/Templates.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

class TOptionsHolder;

// The option words the boxes own bits of.
enum class OptionWord : int32_t
{
    GeneralFlags,  // "General" "Flags"
    FlagsDOn,      // "General" "FlagsDOn"
    FlagsDOff,     // "General" "FlagsDOff"
    SpellFlags,    // "General" "SCFlags"
    ViewFlags,     // "View" "Flags"
    FullScreenGui, // "View" "FS_GUI": a set bit keeps the element in full-screen mode
    EditFlags,     // "Edit" "Flags"
    LoadSaveFlags, // "LoadSave" "Flags"
};

struct OptionBitOwner
{
    OptionWord Word;
    int32_t Bit;
    const char *Control;
    bool Inverted; // a ticked box clears the bit
};

// Every box of the dialog that owns a bit, in the order of the words.
std::span<const OptionBitOwner> OptionBitOwners();

enum OptionsPage : int32_t
{
    opGeneral = 0,
    opView,
    opEdit,
    opLoadSave,
    opColors,
    opSpellcheck,
    opTextLayout,
    opAccessibility,
    opPageCount
};

// "General" "SCFlags": the bit the dialog always sets, and the width of the word.
constexpr int32_t kSpellFlagsAlwaysSet = 0x20;
constexpr int32_t kSpellFlagsMask = 0xFFFF;
// "Edit" "ClipFmts": one bit per format not copied; all four set means none, stored as 0.
constexpr int32_t kClipFormatCount = 4;
constexpr int32_t kMaxHistories = 30;
constexpr int32_t kMaxBellAreaTwips = 15840;
constexpr int32_t kMaxSafeguardMinutes = 120;
constexpr int32_t kDefaultSafeguardMinutes = 3;
// Render modes the painter can honour here (the first three); the others need a renderer
// the system does not have.
constexpr int32_t kRenderModesOffered = 3;
constexpr int32_t kMinInterfaceScale = 100;
constexpr int32_t kMaxInterfaceScale = 150;
constexpr int32_t kInterfaceScaleStep = 5;

struct UILanguage
{
    const char *Name;
    const char *Code; // empty for the built-in English
};
// The six interface languages, sorted by name.
std::span<const UILanguage> UILanguages();

// What OK found changed, for the program's part of applying the options.
struct OptionsApplyNotes
{
    bool relayout = false;          // collapsible headings to or from disabled, render group
    bool headingsDisabled = false;  // collapsed headings must be expanded
    bool apostropheChanged = false; // every paragraph is spell-checked again
    bool selectionMatchesOff = false;
    bool fastNavigationOff = false;
    bool fullScreenHideChanged = false;
    bool dragDrop = true;
};

struct OptionsDialogServices
{
    // The document windows painted again (render mode preview and its revert).
    std::function<void()> refreshDocumentWindows;
    // The colour modes of the options holder applied to the whole interface.
    std::function<void()> applyColorMode;
    // Fetches a path of the product web server into the target file.
    std::function<bool(const AnsiString &serverPath, const WideString &target)> download;
    // The status bar's message while a language pack downloads; empty text clears it.
    std::function<void(const AnsiString &text)> showStatus;
    // After OK copied the snapshot back and the interface took it.
    std::function<void(const OptionsApplyNotes &notes)> applied;
    // The running program's command line, for a restart.
    std::vector<WideString> restartArguments;
    // The settings file a loaded file replaces.
    WideString settingsFile;
    bool settingsLocked = false; // started with "dls": no loading or saving of settings
    bool portable = false;
    bool translatorMode = false; // a test language folder is in use
    AnsiString runningLanguage;  // code of the pack in effect, empty for English
    int32_t runningInterfaceScale = kMinInterfaceScale;
    WideString runningUserFolder;
};

// The optional messages of word completion going off and back on with spell checking as
// you type.
constexpr int32_t kDisableCompletionEntry = 33;
constexpr int32_t kEnableCompletionEntry = 34;

// What the rules tell and ask the user, in the model's words; the view shows it.
struct OptionsDialogQuestions
{
    // Yes or No on word completion going off, and back on, with spell checking as you type;
    // true for Yes.
    std::function<bool(const AnsiString &question)> disableCompletion;
    std::function<bool(const AnsiString &question)> enableCompletion;
    // Yes or No before a language pack downloads and before a loaded file replaces the
    // settings; true for Yes.
    std::function<bool(const AnsiString &question)> confirm;
    // A settings file that could not be read, or not be written over the settings.
    std::function<void(const AnsiString &failure)> reportFailure;
};

class OptionsDialogModel
{
public:
    OptionsDialogModel(TOptionsHolder &holder, OptionsDialogServices services);
    OptionsDialogModel(const OptionsDialogModel &) = delete;
    OptionsDialogModel &operator=(const OptionsDialogModel &) = delete;

    TGlobalDynamicOptions &Snapshot() { return snapshot_; }
    const TGlobalDynamicOptions &Snapshot() const { return snapshot_; }
    const OptionsDialogServices &Services() const { return services_; }

    // The word as the snapshot holds it.
    int32_t Word(OptionWord word) const;

    // Boxes that own a bit, by control name; an unknown name is a programming error.
    bool Checked(std::string_view control) const;
    // Sets the box and writes every box back into the snapshot.
    void SetChecked(std::string_view control, bool checked);
    // Clears the owned bits of every word, then sets those of the ticked boxes. "SCFlags"
    // is rewritten whole with its always-set bit; portable mode keeps the recycle bit.
    void StoreBoxes();
    // The enabling rules, for every control name that has one; others are enabled.
    bool Enabled(std::string_view control) const;

    // "Spellcheck As-You-&Type" changed by the user: word completion goes off with it, or
    // back on, after the optional questions; a No ticks the box again.
    void SpellcheckAsYouTypeChanged(const OptionsDialogQuestions &questions);

    int32_t Histories() const;
    void SetHistories(int32_t count);

    // "&Measurement system:": the unit in use; a unit that follows the system's
    // measurement system stays so until another item is chosen.
    int32_t MeasurementItem() const;
    void SetMeasurementItem(int32_t item);

    // "&Safeguard every": ticking starts at 3 minutes, unticking stores 0.
    bool SafeguardOn() const;
    void SetSafeguardOn(bool on);
    void SetSafeguardMinutes(int32_t minutes);

    // Default view modes: kind 0 formatted, 1 plain text; items "Draft", "Draft (wrap to
    // window)", "Print Layout", "The view mode of the last active document".
    int32_t ViewModeItem(int32_t kind) const;
    void SetViewModeItem(int32_t kind, int32_t item);

    // Combo boxes that store a bit on their first item.
    int32_t SearchToolItem() const;
    void SetSearchToolItem(int32_t item);
    int32_t CalculateItem() const;
    void SetCalculateItem(int32_t item);

    bool ClipFormatCopied(int32_t format) const;
    void SetClipFormatCopied(int32_t format, bool copied);

    // The render mode previews at once on the live options.
    int32_t RenderItem() const;
    void SetRenderItem(int32_t item);

    // Colours: the mode and its colours edit the live colour modes at once.
    int32_t ColorMode() const;
    // A mode chosen by hand ends the automatic switching.
    void SetColorMode(int32_t mode);
    // The automatic switching follows the desktop's light or dark preference, which only a
    // desktop with such modes has.
    bool AutoColorModeAvailable() const;
    bool AutoColorMode() const;
    void SetAutoColorMode(bool on);
    uint32_t GuiColor() const;
    void SetGuiColor(uint32_t color);
    // The built-in preset whose colours equal the mode's, or -1.
    int32_t ColorPreset() const;
    void SetColorPreset(int32_t preset);
    int32_t DocumentColor(int32_t slot) const; // kUnsetSchemeColor: the slot's default
    void SetDocumentColor(int32_t slot, int32_t color);
    bool ColorModeChanged() const; // differs from its built-in default
    void RestoreDefaultColors();

    // Pending values compared with the running ones at the end.
    const AnsiString &Language() const { return language_; }
    // Chooses a language; a missing pack is offered for download, and only a pack that
    // arrived selects the language. Whether the language is now the chosen one.
    bool ChooseLanguage(const AnsiString &code, const OptionsDialogQuestions &questions);
    int32_t InterfaceScale() const { return interfaceScale_; }
    void SetInterfaceScale(int32_t percent);
    const WideString &UserFolder() const { return userFolder_; }
    // A folder that exists becomes the pending user files location.
    bool SetUserFolder(const WideString &folder);
    bool RestartNeeded() const;
    // The restart was agreed: the language becomes "UI_Lang" of the snapshot, the user files
    // location and the interface size go to the system data file, which is saved.
    Status StorePendingValues();
    // No restart: the running values stay.
    void DropPendingValues();

    std::vector<AnsiString> &FavoriteFonts() { return favoriteFonts_; }
    // "Document F&ormats && Templates..." edits this copy; OK makes it the program's.
    TDefDocTemplates &Templates() { return templates_; }
    // "&Defaults for": the default template of formatted (0) or plain text (1) documents,
    // opened once for the dialog; nullptr when it cannot be opened (reported). A change
    // marked here is saved on OK and taken back on Cancel.
    TDoc *DefaultTemplate(int32_t kind);
    void MarkTemplateChanged(int32_t kind);
    bool TemplateChanged(int32_t kind) const { return slots_[kind].changed; }

    // OK: the snapshot over the live options, applied to the program; dictionary changes
    // made from the dialog are kept.
    OptionsApplyNotes Commit();
    // Cancel: the previews and the dictionary changes taken back.
    void Revert();

    // "Save to File...": the snapshot as a settings file.
    Status SaveToFile(const WideString &path) const;
    // "Load from File...": after the question, the file over the settings file and a
    // restart with the same command line scheduled. False when the user said No or the
    // copy failed (the failure is reported).
    bool LoadFromFile(const WideString &path, const OptionsDialogQuestions &questions);
    bool SettingsLoaded() const { return settingsLoaded_; }

    int32_t &Page() { return page_; }

private:
    int32_t &WordRef(OptionWord word);
    int32_t Owner(std::string_view control) const;
    void LoadBoxes();
    TColorMode &CurrentMode();
    const TColorMode &CurrentMode() const;
    void PreviewColors();

    TOptionsHolder &holder_;
    OptionsDialogServices services_;
    TGlobalDynamicOptions snapshot_;
    std::vector<bool> boxes_;
    std::vector<AnsiString> favoriteFonts_;
    TDefDocTemplates templates_;
    struct TemplateSlot
    {
        TemplateDocument doc;
        bool opened = false;
        bool changed = false;
        int32_t historyIndex = 0; // of a template open in a window, when first edited here
    };
    std::array<TemplateSlot, 2> slots_;
    int32_t runningRender_;
    bool renderPreviewed_ = false;
    TColorModeState runningColors_;
    bool colorsPreviewed_ = false;
    AnsiString language_;
    int32_t interfaceScale_;
    WideString userFolder_;
    bool settingsLoaded_ = false;
    int32_t page_ = 0;
};
