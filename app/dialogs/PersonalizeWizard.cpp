/*
 * Applies the wizard's choices to the running program as they are made and keeps copies for taking
 * them back. The constructor records the options, view, colours, toolbars, rulers, board side,
 * sounds and default font; the setters then change live state through commands, the options, the
 * toolbar settings or the sound manager. Finish keeps the changes and writes a changed font to the
 * default template, while Cancel restores the copies. The destructor cancels if neither has run.
 * Both endings close the documents the wizard opened.
 */
#include "app/dialogs/PersonalizeWizard.h"

#include "app/core/MainPendingFlags.h"

#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/TargetViewControls.h"
#include "app/core/UIUpdate.h"
#include "app/dialogs/CustomizeToolbars.h"
#include "app/program/ProgramSounds.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TOperationCode.h"
#include "document/selection/SelectionFormats.h"
#include "editing/ViewMarksHost.h"
#include "files/BackupCopies.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/ProgramFolders.h"
#include "foundation/colors/BuiltInColorSchemes.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/sounds/DefaultSoundScheme.h"
#include "services/templates/Templates.h"

#include <algorithm>
#include <string>

namespace {

// The two toolbar style commands are neighbours: this one selects the tool bands, and
// kCmdLastToolbarStyle the classic toolbars.
constexpr TCommandId kCmdToolBandsStyle = kCmdLastToolbarStyle - 1;
constexpr TCommandId kRulerCommands[2] = {kCmdHorizontalRuler, kCmdVerticalRuler};
// The schemes with typewriter sounds, the fuller first.
constexpr const char *kTypewriterSchemes[] = {kDefaultSchemeFile, "Basic.qsn"};

// The first scheme with typewriter sounds in the user data folder; empty when none is.
WideString TypewriterSchemeAtHand()
{
    // The order of the array decides: the second file is looked for only when the first does not
    // exist.
    for (const char *scheme : kTypewriterSchemes) {
        const WideString name = platform::Utf8ToWide(scheme);
        if (FileExists(GetUserDataPath(name)))
            return name;
    }
    return {};
}

// The template new formatted documents start from.
TemplateDocument OpenDefaultTemplate()
{
    // Plain text carries no font to read or change, so the RTF template stands in when text is the
    // default format.
    int32_t format = DefDocTemplates().DefDocFmt;
    if (format == dfText)
        format = dfRtf;
    return OpenTemplateDocument(GetFormatTemplateName(format));
}

// The face and size at the start of the document's text.
void StartFont(TDoc &doc, ObjectHandle &font, int32_t &size)
{
    TCharAttrs attrs;
    GetParCharFormatAt(doc, 0, 0, attrs);
    font = static_cast<ObjectHandle>(attrs[caFont]);
    size = attrs[caSize];
}

// The face and size over the whole main text, as one operation.
void ApplyFont(TDoc &doc, ObjectHandle font, int32_t size)
{
    TTextRange whole{};
    MakeMainTextRange(doc, whole);
    TCharAttrs change;
    ClearCharAttrs(change);
    change[caFont] = static_cast<int32_t>(font);
    change[caSize] = size;
    Perform(doc, TFormatFontRequest{.Range = &whole, .Attrs = change});
}

TToolbarSettings *ToolbarSettings(TToolbarStyle style)
{
    // Null while there is no toolbar manager, so callers must test the result; the getters fall
    // back to defaults and the setters do nothing.
    return ToolbarManagerExists() ? &GetToolbarManager().Settings(style) : nullptr;
}

} // namespace

const char *PersonalizePageTitle(int32_t page)
{
    // Indexed by page number, so the order must follow the pp constants, as must that of the help
    // topics below. A page out of range gives an empty title and topic 0.
    static constexpr const char *kTitles[ppPageCount] = {
        "Toolbars style",    "Toolbar buttons", "Document Bar", "Toolbars autohide",
        "The Control Board", "Colors",          "Rulers",       "Document text",
        "Backup Files"};
    return page >= 0 && page < ppPageCount ? kTitles[page] : "";
}

int32_t PersonalizePageHelpTopic(int32_t page)
{
    static constexpr int32_t kTopics[ppPageCount] = {223000, 223000, 223100, 223000, 222100,
                                                     24004,  223200, 231000, 31000};
    return page >= 0 && page < ppPageCount ? kTopics[page] : 0;
}

PersonalizeWizardModel::PersonalizeWizardModel()
{
    TOptionsHolder &holder = GetOptionsHolder();
    // Recorded before a page can change anything. A setting that the wizard learns to change later
    // needs its copy here and its restoring step in Cancel.
    CopyOptionsSnapshot(holder.Live, savedOptions_);
    savedView_ = TargetViewControls();
    savedColors_ = holder.ColorScheme.ColorModes;
    savedStyle_ = ToolbarStyle();
    if (const TToolbarSettings *bands = ToolbarSettings(tsToolBands))
        savedBands_ = *bands;
    if (const TToolbarSettings *classic = ToolbarSettings(tsClassic))
        savedClassic_ = *classic;
    for (int i = 0; i < 2; ++i)
        savedRulers_[i] = RulerShown(kRulerCommands[i]);
    savedSide_ = holder.View.Board.position;
    if (TSoundManager *sounds = GetSoundManager())
        savedSounds_ = sounds->Settings();
    // The starting font comes from the default template, not from the active document. The found
    // values stay as they are, so that Finish can tell whether the user chose something else.
    if (TemplateDocument normal = OpenDefaultTemplate())
        StartFont(*normal.Get(), foundFont_, foundSize_);
    font_ = foundFont_;
    fontSize_ = foundSize_;
    // Remembered so that this document can be brought to the front again after the wizard's own
    // documents have closed.
    active_ = GetCommandTargetDoc();
    if (const SessionWindows *windows = RunningSessionWindows())
        activeState_ = windows->ActiveWindowState();
}

PersonalizeWizardModel::~PersonalizeWizardModel()
{
    // Destroying the model without Finish or Cancel counts as cancelling.
    if (!ended_)
        Cancel();
}

WideString PersonalizeWizardModel::StepText() const
{
    return platform::Utf8ToWide("Step " + std::to_string(position_ + 1) + " of " +
                                std::to_string(ppPageCount));
}

void PersonalizeWizardModel::ShowPosition(int32_t position)
{
    // The position is stored first because the page is asked for right after it. The Document Bar
    // page only fills up the number of documents, while the text page opens at least one new
    // document at each visit.
    position_ = std::clamp(position, 0, ppPageCount - 1);
    if (Page() == ppDocumentBar || Page() == ppDocumentText)
        OpenDocuments(Page() == ppDocumentText);
}

void PersonalizeWizardModel::Next()
{
    if (!IsLast())
        ShowPosition(position_ + 1);
}

void PersonalizeWizardModel::Back()
{
    if (!IsFirst())
        ShowPosition(position_ - 1);
}

void PersonalizeWizardModel::OpenDocuments(bool atLeastOne)
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr)
        return;
    bool openedOne = false;
    // With the wanted count already reached, atLeastOne false opens nothing and true opens exactly
    // one. With two documents missing, both cases open two, as the first of them already satisfies
    // atLeastOne.
    while (dispatcher->DocumentCount() < kPersonalizeDocumentCount || (atLeastOne && !openedOne)) {
        const int32_t before = dispatcher->DocumentCount();
        // A refused document, or a count that did not grow, ends the loop; otherwise it could go
        // on forever.
        if (!dispatcher->NewDocument({}, DefDocTemplates().DefDocFmt, false) ||
            dispatcher->DocumentCount() == before)
            break;
        // Relies on the dispatcher putting a new document at the end of its list.
        opened_.push_back(dispatcher->Document(dispatcher->DocumentCount() - 1));
        openedOne = true;
    }
}

void PersonalizeWizardModel::CloseOpenedDocuments()
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr)
        return;
    // A document may have been closed since the wizard opened it, so the stored pointer is only
    // compared with the dispatcher's list and followed once it is found there.
    for (TDoc *doc : opened_)
        for (int32_t i = 0; i < dispatcher->DocumentCount(); ++i)
            if (dispatcher->Document(i) == doc) {
                // Drops the modified mark before closing, as whatever was typed into the wizard's
                // document is not to be kept.
                doc->SetModified(false);
                dispatcher->CloseDocument(*doc, true);
                // Closing changes the list being walked, so the inner loop must end here.
                break;
            }
    opened_.clear();
    // The earlier active document gets the same test: it is activated only if the dispatcher still
    // lists it. A negative window state is not applied.
    for (int32_t i = 0; i < dispatcher->DocumentCount(); ++i)
        if (dispatcher->Document(i) == active_) {
            active_->ActivateWindow();
            if (SessionWindows *windows = RunningSessionWindows();
                windows != nullptr && activeState_ >= 0)
                windows->SetActiveWindowState(static_cast<TDocWindowState>(activeState_));
        }
}

TToolbarStyle PersonalizeWizardModel::ToolbarStyle() const
{
    return GetCommandState(kCmdToolBandsStyle) == 1 ? tsToolBands : tsClassic;
}

void PersonalizeWizardModel::SetToolbarStyle(TToolbarStyle style)
{
    if (style != ToolbarStyle())
        ExecuteCommand(style == tsToolBands ? kCmdToolBandsStyle : kCmdLastToolbarStyle);
}

int32_t PersonalizeWizardModel::ButtonSize() const
{
    // Size and spacing belong to the style in use; the other style's settings stay as they are.
    // After a change of style these getters therefore report the new style's own values.
    const TToolbarSettings *settings = ToolbarSettings(ToolbarStyle());
    return settings != nullptr ? settings->ButtonSize : tbsNormal;
}

void PersonalizeWizardModel::SetButtonSize(int32_t size)
{
    if (TToolbarSettings *settings = ToolbarSettings(ToolbarStyle())) {
        settings->ButtonSize = static_cast<TToolbarButtonSize>(size);
        settings->Customized = true;
        ApplyToolbarSettings();
    }
}

bool PersonalizeWizardModel::CompactSpacing() const
{
    const TToolbarSettings *settings = ToolbarSettings(ToolbarStyle());
    return settings != nullptr && settings->CompactSpacing;
}

void PersonalizeWizardModel::SetCompactSpacing(bool compact)
{
    if (TToolbarSettings *settings = ToolbarSettings(ToolbarStyle())) {
        settings->CompactSpacing = compact;
        settings->Customized = true;
        ApplyToolbarSettings();
    }
}

bool PersonalizeWizardModel::ControlBoardShown() const
{
    return GetOptionsHolder().View.Board.shown;
}

void PersonalizeWizardModel::SetControlBoardShown(bool shown)
{
    // One command both shows and hides the board, so running it when the state already matches
    // would do the opposite of what was asked.
    if (shown != ControlBoardShown())
        ExecuteCommand(kCmdControlBoard);
}

int32_t PersonalizeWizardModel::ControlBoardSide() const
{
    return GetOptionsHolder().View.Board.position;
}

void PersonalizeWizardModel::SetControlBoardSide(int32_t side)
{
    if (side != ControlBoardSide())
        ExecuteCommand(kCmdFirstControlBoardSide + side);
}

int32_t PersonalizeWizardModel::ColorMode() const
{
    return GetOptionsHolder().ColorScheme.ColorModes.Current;
}

void PersonalizeWizardModel::SetColorMode(int32_t mode)
{
    if (mode != ColorMode())
        ExecuteCommand(kCmdLightColorMode + mode);
}

bool PersonalizeWizardModel::AutoColorModeAvailable() const
{
    // systemDark is an optional: without a value the desktop's mode is unknown and there is
    // nothing to follow.
    return GetOptionsHolder().Environment.systemDark.has_value();
}

bool PersonalizeWizardModel::AutoColorMode() const
{
    return GetOptionsHolder().ColorScheme.ColorModes.FollowSystem != 0;
}

void PersonalizeWizardModel::SetAutoColorMode(bool on)
{
    TOptionsHolder &holder = GetOptionsHolder();
    FollowDesktopColorMode(holder.ColorScheme.ColorModes, on, holder.Environment.systemDark);
    ApplyColorModeToUI();
}

int32_t PersonalizeWizardModel::ColorPreset() const
{
    const TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    return FindColorPreset(state.Modes[state.Current].Scheme);
}

void PersonalizeWizardModel::SetColorPreset(int32_t preset)
{
    const auto presets = FillColorSchemeList();
    if (preset < 0 || preset >= static_cast<int32_t>(presets.size()))
        return;
    TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    // Each colour mode has a scheme of its own, so the preset replaces only the current mode's
    // scheme and the others keep theirs.
    state.Modes[state.Current].Scheme = presets[preset].second;
    ApplyColorModeToUI();
}

bool PersonalizeWizardModel::RulerShown(int32_t command) const
{
    return GetCommandState(command) == 1;
}

int32_t PersonalizeWizardModel::RulersState() const
{
    const bool horizontal = RulerShown(kCmdHorizontalRuler);
    const bool vertical = RulerShown(kCmdVerticalRuler);
    // 1 when both rulers show, 0 when neither does and 2 when they differ: horizontal on with
    // vertical off gives 2.
    return horizontal == vertical ? (horizontal ? 1 : 0) : 2;
}

void PersonalizeWizardModel::SetRulers(bool shown)
{
    // The ruler commands toggle, so each ruler is compared separately. From the mixed state,
    // asking for shown rulers runs only the hidden one's command.
    for (TCommandId command : kRulerCommands)
        if (RulerShown(command) != shown)
            ExecuteCommand(command);
}

void PersonalizeWizardModel::SetFont(ObjectHandle font, int32_t halfPoints)
{
    font_ = font;
    // Sizes are in half points, so 12 points is 24. The choice reaches the target document now and
    // the default template only in Finish; without a document it is just remembered.
    fontSize_ = halfPoints;
    if (TDoc *doc = GetCommandTargetDoc())
        ApplyFont(*doc, font_, fontSize_);
}

bool PersonalizeWizardModel::TypingSoundsOffered() const
{
    // Offered when the key sound can already play, or when a scheme file that could supply it
    // exists in the user data folder.
    return GetSoundManager() != nullptr && (TypingSounds() || !TypewriterSchemeAtHand().empty());
}

bool PersonalizeWizardModel::TypingSounds() const
{
    TSoundManager *sounds = GetSoundManager();
    return sounds != nullptr && sounds->CanPlayEvent(evTypeDefaultKey);
}

void PersonalizeWizardModel::SetTypingSounds(bool on)
{
    TSoundManager *sounds = GetSoundManager();
    if (sounds == nullptr)
        return;
    sounds->Settings().SetDisabled(evTypeDefaultKey, !on);
    // Enabling the event is not enough if the loaded scheme has no sound for it, so a typewriter
    // scheme is loaded then. If none is found, the current scheme stays. Switching the sounds off
    // disables the event and leaves the scheme alone.
    if (on && !sounds->Scheme().HasEvent(evTypeDefaultKey)) {
        if (const WideString scheme = TypewriterSchemeAtHand(); !scheme.empty()) {
            sounds->Settings().SchemeFile = scheme;
            sounds->LoadScheme();
        }
    }
}

int32_t PersonalizeWizardModel::TypewriterCount() const
{
    TSoundManager *sounds = GetSoundManager();
    // At least 1 even for a scheme without sets, which keeps the upper bound of the clamps below
    // from falling under the lower one.
    return sounds != nullptr ? std::max(sounds->Scheme().TypewriterSets(), 1) : 1;
}

int32_t PersonalizeWizardModel::Typewriter() const
{
    TSoundManager *sounds = GetSoundManager();
    // The settings count typewriters from 1 and the wizard from 0. With 3 sets, a stored 5 is
    // clamped to 3 and reported as 2, and choosing index 0 stores 1.
    return sounds != nullptr
               ? std::clamp(sounds->Settings().TypewriterSet, 1, TypewriterCount()) - 1
               : 0;
}

void PersonalizeWizardModel::SetTypewriter(int32_t index)
{
    if (TSoundManager *sounds = GetSoundManager())
        sounds->Settings().TypewriterSet = std::clamp(index, 0, TypewriterCount() - 1) + 1;
}

bool PersonalizeWizardModel::TypingAnimation() const
{
    return (uint32_t(GetOptionsHolder().General.FlagsDOff) & kFlagsDOffFlashTyping) != 0;
}

void PersonalizeWizardModel::SetTypingAnimation(bool on)
{
    TOptionsHolder &holder = GetOptionsHolder();
    // Despite the field's name, a set bit means the animation is on, as TypingAnimation reads it.
    // The other flags in the word are preserved.
    holder.General.FlagsDOff =
        int32_t(on ? uint32_t(holder.General.FlagsDOff) | kFlagsDOffFlashTyping
                   : uint32_t(holder.General.FlagsDOff) & ~kFlagsDOffFlashTyping);
    holder.ApplyToUI();
}

bool PersonalizeWizardModel::Backups() const
{
    return (uint32_t(GetOptionsHolder().LoadSave.Flags) & lsBackupsOn) != 0;
}

void PersonalizeWizardModel::SetBackups(bool on)
{
    TOptionsHolder &holder = GetOptionsHolder();
    holder.LoadSave.Flags = int32_t(on ? uint32_t(holder.LoadSave.Flags) | lsBackupsOn
                                       : uint32_t(holder.LoadSave.Flags) & ~lsBackupsOn);
    holder.ApplyToUI();
}

void PersonalizeWizardModel::Finish()
{
    // Set first, so that the destructor does not cancel what is being kept.
    ended_ = true;
    // An unchanged font leaves the template untouched. Otherwise the face and size go over the
    // template's whole main text, and new documents of that format start with them.
    if (font_ != foundFont_ || fontSize_ != foundSize_)
        if (TemplateDocument normal = OpenDefaultTemplate()) {
            ApplyFont(*normal.Get(), font_, fontSize_);
            SaveTemplate(*normal.Get());
        }
    CloseOpenedDocuments();
    UpdateUINow();
}

void PersonalizeWizardModel::Cancel()
{
    ended_ = true;
    CloseOpenedDocuments();
    // These steps compare live state with the copies, so they come before the copies are written
    // back. Afterwards a difference might no longer show, and the command that updates the program
    // would be skipped.
    for (int i = 0; i < 2; ++i)
        if (RulerShown(kRulerCommands[i]) != savedRulers_[i])
            ExecuteCommand(kRulerCommands[i]);
    if (ControlBoardSide() != savedSide_)
        ExecuteCommand(kCmdFirstControlBoardSide + savedSide_);
    if (ToolbarStyle() != savedStyle_)
        SetToolbarStyle(savedStyle_);
    TOptionsHolder &holder = GetOptionsHolder();
    CopyOptionsSnapshot(savedOptions_, holder.Live);
    MainPendingFlags().DocBarRefreshPending = true; // its place and shown flag came back
    TargetViewControls() = savedView_;
    holder.ColorScheme.ColorModes = savedColors_;
    // Both styles are restored whichever is in use, since the user may have changed one, switched
    // and changed the other.
    if (TToolbarSettings *bands = ToolbarSettings(tsToolBands))
        *bands = savedBands_;
    if (TToolbarSettings *classic = ToolbarSettings(tsClassic))
        *classic = savedClassic_;
    if (TSoundManager *sounds = GetSoundManager()) {
        sounds->Settings() = savedSounds_;
        // The restored settings may name another scheme file, so the scheme is loaded again to
        // match them.
        sounds->LoadScheme();
    }
    // The assignments above only change stored values; these calls carry them to the windows, so
    // they must come last.
    holder.ApplyToUI();
    ApplyColorModeToUI();
    ApplyToolbarSettings();
    UpdateUINow();
}
