/*
 * Decides whether a command may run, runs it and tracks the document it acts on. Ids below
 * kFirstParamCommand go to the test and executor registered for their band; the others use the
 * fixed rule table and a sub-band handler. Both kinds of run pass through the same enabled test,
 * between BeforeCommand and AfterCommand. Tests share the reason slots, and every target lookup
 * honours the pushed override. The free functions at the end forward to the single manager, which
 * must exist first.
 */
#include "app/core/TCommandManager.h"

#include "app/core/CommandEvents.h"
#include "foundation/ProgramEvents.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>

namespace {

// While the toolbars are customised only the toolbar options stay enabled.

// Sub-bands of the commands with a data value, by their enabled rule.
enum TParamRule
{
    prAlways,
    prDocWithoutShapes,
    prDoc,
    // The strictest rule: a document, no selected shapes and more than row ends selected.
    prFormattableText,
};

// Indexed by sub-band number, so the rows must stay in id order: 210000 lies in the fourth range,
// index 3, and gets prFormattableText.
constexpr TParamRule kParamRules[kParamSubBandCount] = {
    prAlways,           // 200000-202999
    prDocWithoutShapes, // 203000-205999
    prDoc,              // 206000-208999
    prFormattableText,  // 209000-211999
    prFormattableText,  // 212000-214999
    prDocWithoutShapes, // 215000-217999
};

std::vector<TCommandId> BuildFormatBrushCommands()
{
    std::vector<TCommandId> ids = {kCmdFormatBrush,
                                   kCmdParagraphFormat,
                                   kCmdLeftAlign,
                                   kCmdCenteredAlign,
                                   kCmdRightAlign,
                                   kCmdJustifiedAlign,
                                   kCmdSingleLineSpacing,
                                   kCmd1_5LineSpacing,
                                   kCmdDoubleLineSpacing,
                                   kCmdKeepWithNextParagraph,
                                   kCmdKeepParagraphLinesTogether,
                                   kCmdPageBreakBeforeParagraph,
                                   kCmdWidowOrphanControl,
                                   kCmdDontAddSpaceBetweenParagraphsOfTheSameStyle,
                                   kCmdParagraphBordersShading,
                                   kCmdFontFormat,
                                   kCmdHighlight,
                                   kCmdFontColor,
                                   kCmdBold,
                                   kCmdItalic,
                                   kCmdStrikeout,
                                   kCmdDoubleStrikeout,
                                   kCmdSuperscript,
                                   kCmdSubscript,
                                   kCmdSmallCaps,
                                   kCmdAllCaps,
                                   kCmdApplyFontColor,
                                   kCmdUnderlineColor,
                                   kCmdFont,
                                   kCmdFontSize,
                                   kCmdTextShadow,
                                   kCmdStyle209050,
                                   kCmdUnderlineKind,
                                   kCmdFontColorValue};
    // Takes in every id from the first underline command to the last, so an id placed between them
    // joins the list too.
    for (TCommandId underline = kCmdUnderline; underline <= kCmdHeavyWaveUnderline; ++underline)
        ids.push_back(underline);
    // InFormatBrushList uses a binary search, which needs this order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::unique_ptr<TCommandManager> &TheManager()
{
    static std::unique_ptr<TCommandManager> manager;
    return manager;
}

} // namespace

TCommandManager::TCommandManager() : formatBrushCommands_(BuildFormatBrushCommands()) {}

void TCommandManager::SetBandExecutor(TCommandBand band, TCommandExecutor executor)
{
    executors_[band] = std::move(executor);
}

void TCommandManager::SetBandEnabledTest(TCommandBand band, TCommandEnabledTest test)
{
    enabledTests_[band] = std::move(test);
}

void TCommandManager::SetParamHandler(int subBand, TParamCommandHandler handler)
{
    // A sub-band out of range throws std::out_of_range; a negative one becomes a huge index and
    // throws as well.
    paramHandlers_.at(static_cast<size_t>(subBand)) = std::move(handler);
}

void TCommandManager::BeforeCommand(TDoc *target)
{
    if (!services_.surroundings)
        return;
    services_.surroundings->ClosePopupLists();
    if (target)
        services_.surroundings->EndHighlightRestore(*target);
}

void TCommandManager::AfterCommand()
{
    if (services_.surroundings)
        services_.surroundings->NoteActivity();
}

// The steps before and after the command happen even when it is disabled or has no executor. The
// result is true only if the executor itself returned true.
bool TCommandManager::Execute(TCommandId id)
{
    BeforeCommand(GetCommandTargetDoc());
    std::optional<TCommandBand> band = CommandBandOf(id);
    // The enabled test comes first, so a disabled command never reaches its executor. The executor
    // is checked for being set because calling an empty std::function throws.
    const bool ran = IsCommandEnabled(id) && band && executors_[*band] && executors_[*band](id);
    // An event number of 0 means that the command has no event to fire.
    if (ran)
        if (const int32_t event = CommandEvent(id))
            FireProgramEvent(event);
    AfterCommand();
    return ran;
}

// Unlike Execute, this fires no program event and does not tell the caller whether a handler ran.
void TCommandManager::ExecuteWithParam(TCommandId id, void *data)
{
    BeforeCommand(GetCommandTargetDoc());
    std::optional<int> subBand = ParamSubBandOf(id);
    if (IsCommandEnabled(id) && subBand && paramHandlers_[*subBand])
        paramHandlers_[*subBand](id, data);
    AfterCommand();
}

bool TCommandManager::IsCommandEnabled(TCommandId id)
{
    // Returns before a level is entered, so slot 1 keeps the reason of an earlier test.
    if (customizingToolbars_ && (id < kCmdFirstToolbarOption || id > kCmdLastToolbarOption))
        return false;
    // A test nested inside an enabled-state function writes a deeper slot, leaving the
    // outermost reason for the hint.
    if (reasonLevel_ + 1 >= reasonSlots_.size())
        return false;
    ++reasonLevel_;
    TDoc *target = GetCommandTargetDoc();
    if (target && services_.selection)
        services_.selection->CollectFieldsInSelection(*target);
    bool enabled = id < kFirstParamCommand ? IsBandCommandEnabled(id) : IsParamCommandEnabled(id);
    --reasonLevel_;
    return enabled;
}

bool TCommandManager::IsBandCommandEnabled(TCommandId id)
{
    // Preset so that a rule returning false without storing a code reports a missing document, not
    // a stale reason.
    SetDisabledReason(kReasonNoDocument);
    if (IsToolbarLayoutItem(id))
        return false;
    std::optional<TCommandBand> band = CommandBandOf(id);
    // An id without a band or a test counts as enabled, yet Execute still needs a band with an
    // executor to run it.
    if (!band || !enabledTests_[*band])
        return true;
    return enabledTests_[*band](id);
}

// Each rule adds conditions to the weaker ones, so the function returns as soon as the id's own
// rule is met. A missing document is reported through the reason preset here.
bool TCommandManager::IsParamCommandEnabled(TCommandId id)
{
    SetDisabledReason(kReasonNoDocument);
    std::optional<int> subBand = ParamSubBandOf(id);
    if (!subBand)
        return true;
    TParamRule rule = kParamRules[*subBand];
    if (rule == prAlways)
        return true;
    TDoc *target = GetCommandTargetDoc();
    if (!target)
        return false;
    if (rule == prDoc)
        return true;
    // Shapes are tested before row ends, so their reason wins if both apply. Without a selection
    // service neither test can disable the command.
    if (services_.selection && services_.selection->ShapesSelected(*target)) {
        SetDisabledReason(kReasonSelectedObjects);
        return false;
    }
    if (rule == prDocWithoutShapes)
        return true;
    if (services_.selection && services_.selection->OnlyRowEndsSelected(*target)) {
        SetDisabledReason(kReasonOnlyRowEnds);
        return false;
    }
    if (id == kCmdOutlineLevel && mouseMode_ == mmFormatBrush) {
        SetDisabledReason(kReasonFormatBrushOn);
        return false;
    }
    return true;
}

int TCommandManager::GetCommandState(TCommandId id) const
{
    // The mouse mode commands follow the order of TMouseMode, so the offset is the mode:
    // kCmdNormalMouseMode + 2 is checked while the format brush is on.
    if (id >= kCmdNormalMouseMode + mmNormal && id <= kCmdNormalMouseMode + mmPickFormat)
        return id - kCmdNormalMouseMode == mouseMode_ ? 1 : 0;
    if (id == kCmdSwitchOnFormatBrushAndLoadHighlightedFormat)
        return mouseMode_ == mmFormatBrush ? 1 : 0;
    return services_.states ? services_.states->CommandState(id) : 0;
}

bool TCommandManager::InFormatBrushList(TCommandId id) const
{
    return std::binary_search(formatBrushCommands_.begin(), formatBrushCommands_.end(), id);
}

TDoc *TCommandManager::GetCommandTargetDoc() const
{
    if (targetOverride_)
        return targetOverride_;
    return services_.target ? services_.target->ActiveDocument() : nullptr;
}

// Saves the current override, even a null one, so that pushes nest: after pushing A then B, one
// pop restores A and the next restores the active document. Pushing nullptr also selects the
// active document until its pop.
void TCommandManager::PushCommandTargetDoc(TDoc *doc)
{
    overrideStack_.push_back(targetOverride_);
    targetOverride_ = doc;
}

void TCommandManager::PopCommandTargetDoc()
{
    // An unmatched pop stops a build with assertions; otherwise it leaves the target as it is.
    assert(!overrideStack_.empty());
    if (overrideStack_.empty())
        return;
    targetOverride_ = overrideStack_.back();
    overrideStack_.pop_back();
}

// A second call replaces the manager, dropping its registered bands, handlers and services.
void CreateCommandManager()
{
    TheManager() = std::make_unique<TCommandManager>();
}

void FreeCommandManager()
{
    TheManager().reset();
}

// Valid only between CreateCommandManager and FreeCommandManager; outside that span there is no
// object to refer to.
TCommandManager &GetCommandManager()
{
    assert(TheManager());
    return *TheManager();
}

bool ExecuteCommand(TCommandId id)
{
    return GetCommandManager().Execute(id);
}

void ExecuteCommandWithParam(TCommandId id, void *data)
{
    GetCommandManager().ExecuteWithParam(id, data);
}

bool IsCommandEnabled(TCommandId id)
{
    return GetCommandManager().IsCommandEnabled(id);
}

int GetCommandState(TCommandId id)
{
    return GetCommandManager().GetCommandState(id);
}

TDoc *GetCommandTargetDoc()
{
    return GetCommandManager().GetCommandTargetDoc();
}
