/*
 * Turns paragraph command ids into format changes by three routes: a table of relative steps,
 * absolute changes built in a ParagraphChange, and a switch for the rest. A ParagraphChange reads
 * the starting format, lets one helper set fields, and its Apply then dispatches the difference or
 * stores the result in the Format Brush. ParagraphCommandState uses the same id mappings, so a
 * command's action and its check mark agree. kUnsetParAttr means "mixed" in a format read from the
 * document and "leave alone" in a change.
 */
#include "app/commands/format/ParagraphAttributeCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/menus/SpacingToggleCaptions.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/FormatBrush.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"

namespace {

// A quarter inch, the step of the indent commands.
constexpr int32_t kIndentStep = 360;
// Half an inch, in the unit where 360 is a quarter inch.
constexpr int32_t kFirstLineIndent = 720;
// ocResetToStyleFormat's value for the paragraph part of the style format.
constexpr uint8_t kResetParagraph = 0;
// ocUpdateStyleFromSelection's index for the style of the caret's paragraph.
constexpr int32_t kCaretParagraphStyle = -1;
// The reason stored when Update Style is disabled because the selected paragraphs differ in style.
constexpr uint8_t drNoOneStyle = 108;

// The paragraph commands that the relative paragraph change runs.
struct RelativeStep
{
    TCommandId id;
    TParRelativeKind kind;
    int32_t step; // for the indent kinds only
};
// For the indent rows the sign of the step gives the direction; the spacing rows carry the
// direction in their kind and pass 0.
constexpr RelativeStep kRelativeSteps[] = {
    {kCmdIncreaseLeftIndent, prMoveIndent, kIndentStep},
    {kCmdDecreaseLeftIndent, prMoveIndent, -kIndentStep},
    {kCmdIncreaseFirstLineOutdent, prMoveIndentKeepFirstLine, kIndentStep},
    {kCmdDecreaseFirstLineOutdent, prMoveIndentKeepFirstLine, -kIndentStep},
    {kCmdDecreaseSpacingBeforeParagraph, prLessSpaceBefore, 0},
    {kCmdIncreaseSpacingBeforeParagraph, prMoreSpaceBefore, 0},
    {kCmdDecreaseSpacingAfterParagraph, prLessSpaceAfter, 0},
    {kCmdIncreaseSpacingAfterParagraph, prMoreSpaceAfter, 0},
};

// The result points into the constant table, so nobody frees it; null also serves as the "not a
// relative command" answer.
const RelativeStep *RelativeStepOf(TCommandId id)
{
    for (const RelativeStep &step : kRelativeSteps)
        if (step.id == id)
            return &step;
    return nullptr;
}

// Relies on the alignment ids being consecutive and in the order of the pfAlignment values,
// because Align and ParagraphCommandState subtract kCmdLeftAlign to get the value.
bool IsAlignment(TCommandId id)
{
    return id >= kCmdLeftAlign && id <= kCmdJustifiedAlign;
}

// The line spacing, in 240ths of a line, a spacing command sets; 0 for other ids.
int32_t LineSpacingOf(TCommandId id)
{
    switch (id) {
    case kCmdSingleLineSpacing:
        return 240;
    case kCmd1_5LineSpacing:
        return 360;
    case kCmdDoubleLineSpacing:
        return 480;
    default:
        return 0;
    }
}

// The field a flow toggle switches; -1 for other ids.
int FlowFieldOf(TCommandId id)
{
    // Callers accept any result of 0 or more as a field, so the "none" answer has to be negative.
    switch (id) {
    case kCmdKeepWithNextParagraph:
        return pfKeepWithNext;
    case kCmdKeepParagraphLinesTogether:
        return pfKeepTogether;
    case kCmdPageBreakBeforeParagraph:
        return pfPageBreakBefore;
    case kCmdWidowOrphanControl:
        return pfWidowControl;
    case kCmdDontAddSpaceBetweenParagraphsOfTheSameStyle:
        return pfContextualSpacing;
    default:
        return -1;
    }
}

bool BrushOn()
{
    return GetCommandManager().MouseMode() == mmFormatBrush;
}

// The common format of the paragraphs the command acts on.
TParAttrs CommonFormat(const TDoc &doc, const TCompoundFragment &pars)
{
    // The fragment must hold at least one range, since the first is dereferenced here.
    TParAttrs format;
    GetCommonParFormat(doc, &pars, *pars.GetRange(0), format);
    return format;
}

// A paragraph command's two formats: old, where it starts from, and the change it makes.
// While the Format Brush is on both start as the brush's paragraph format and the change
// goes back to the brush.
class ParagraphChange
{
public:
    // The public members below are initialised before this body runs, so brush already tells which
    // starting format to load.
    explicit ParagraphChange(TDoc &doc) : doc_(doc), pars_(SelectionOrCaretPar(doc))
    {
        if (brush) {
            old = FormatBrush().ParAttrs;
            // Apply stores the whole change in the brush, so it starts as a full copy; otherwise
            // the fields a command does not touch would be lost.
            change = old;
        } else {
            old = CommonFormat(doc, *pars_);
            // For the document, fields that stay unset are not part of the change.
            change = AllUnsetParAttrs();
        }
    }
    // Apply lends the raw fragment pointer to its request, so the fragment is given up here, after
    // the command has run.
    ~ParagraphChange() { ReleaseFragment(std::move(pars_)); }
    ParagraphChange(const ParagraphChange &) = delete;
    ParagraphChange &operator=(const ParagraphChange &) = delete;

    void Apply()
    {
        if (brush) {
            TFormatBrush &stored = FormatBrush();
            stored.ParAttrs = change;
            stored.ParFormatFilled = true;
            // The brush now carries an edited paragraph format, so it no longer names a style.
            stored.StyleName.clear();
            UpdateUINow();
            return;
        }
        // Fields already common to all the paragraphs drop out, and an empty change dispatches
        // nothing. Single spacing on paragraphs that all have 240 with multiple 1 sets the same
        // two values, loses both here and leaves no operation behind.
        RemoveEqualParFields(change, old);
        if (!IsParAttrsEmpty(change))
            Perform(doc_, TFormatParagraphsRequest{.Fragment = pars_.get(), .Attrs = change});
    }

    // Read once, so the constructor and Apply work on the same target throughout the command.
    const bool brush = BrushOn();
    TParAttrs old{};
    TParAttrs change{};

private:
    TDoc &doc_;
    std::unique_ptr<TCompoundFragment> pars_;
};

// In the brush the same alignment again takes it out of the brush.
void Align(ParagraphChange &c, TCommandId id)
{
    // An id two past kCmdLeftAlign gives alignment 2. If the brush already holds 2, the field
    // becomes unset; in the document 2 is set again and Apply drops it.
    const int32_t alignment = id - kCmdLeftAlign;
    const bool unset = c.brush && GetParAttr(c.old, pfAlignment) == alignment;
    SetParAttr(c.change, pfAlignment, unset ? kUnsetParAttr : alignment);
}

// Both fields must match: a spacing of 240 whose multiple flag is not 1 does not count as single
// spacing.
bool HasLineSpacing(const TParAttrs &format, int32_t spacing)
{
    return GetParAttr(format, pfLineSpacing) == spacing && GetParAttr(format, pfLineMultiple) == 1;
}

void SetLineSpacing(ParagraphChange &c, int32_t spacing)
{
    const bool unset = c.brush && HasLineSpacing(c.old, spacing);
    // Spacing and multiple flag are set or unset together, because the number is read in 240ths of
    // a line just when the flag is 1.
    SetParAttr(c.change, pfLineSpacing, unset ? kUnsetParAttr : spacing);
    SetParAttr(c.change, pfLineMultiple, unset ? kUnsetParAttr : 1);
}

// A mixed value switches on; in the brush an off value stops the brush carrying it; else
// on switches off and off on.
void ToggleFlow(ParagraphChange &c, int field)
{
    // Repeated use in the brush cycles unset, 1, 0, unset. In the document a mixed value becomes 1
    // and then alternates between 0 and 1.
    const int32_t old = GetParAttr(c.old, field);
    int32_t value;
    if (old == kUnsetParAttr)
        value = 1;
    else if (c.brush && old == 0)
        value = kUnsetParAttr;
    else
        value = old != 0 ? 0 : 1;
    SetParAttr(c.change, field, value);
}

// Twelve points where there are exactly twelve points, else none.
int32_t ToggledSpacing(int32_t old)
{
    // A mixed value is not equal to the constant either, so it becomes twelve points too.
    return old == kToggledParagraphSpacing ? 0 : kToggledParagraphSpacing;
}

void ToggleSpacing(ParagraphChange &c, TCommandId id)
{
    const int32_t before = GetParAttr(c.old, pfSpaceBefore);
    const int32_t after = GetParAttr(c.old, pfSpaceAfter);
    if (id == kCmdAddRemoveSpacingBeforeParagraph) {
        SetParAttr(c.change, pfSpaceBefore, ToggledSpacing(before));
    } else if (id == kCmdAddRemoveSpacingAfterParagraph) {
        SetParAttr(c.change, pfSpaceAfter, ToggledSpacing(after));
    } else {
        // The two sides act as one switch. Twelve points before and none after becomes twelve on
        // both sides, not a swap; both go to 0 just when both are exactly twelve.
        const bool both = before == kToggledParagraphSpacing && after == kToggledParagraphSpacing;
        SetParAttr(c.change, pfSpaceBefore, both ? 0 : kToggledParagraphSpacing);
        SetParAttr(c.change, pfSpaceAfter, both ? 0 : kToggledParagraphSpacing);
    }
}

void ToggleFirstLineIndent(ParagraphChange &c)
{
    const int32_t first = GetParAttr(c.old, pfFirstIndent);
    // Any positive indent is removed, whatever its size. Zero, a mixed value and a negative indent
    // all become 720, so -360 turns into 720 rather than 0.
    SetParAttr(c.change, pfFirstIndent, first != kUnsetParAttr && first > 0 ? 0 : kFirstLineIndent);
}

// Commands that change the format through the common ending; false for the others.
bool RunChange(TDoc &doc, TCommandId id)
{
    const int flowField = FlowFieldOf(id);
    const int32_t lineSpacing = LineSpacingOf(id);
    const bool spacing = id == kCmdAddRemoveSpacingBeforeParagraph ||
                         id == kCmdAddRemoveSpacingAfterParagraph ||
                         id == kCmdAddRemoveSpacingBeforeAfterParagraph;
    // Other ids leave before a ParagraphChange is built, so no fragment is taken for them and the
    // caller can try its switch.
    if (!IsAlignment(id) && flowField < 0 && lineSpacing == 0 && !spacing &&
        id != kCmdAddRemoveFirstLineIndent && id != kCmdPasteParagraphFormat)
        return false;
    ParagraphChange c(doc);
    if (IsAlignment(id))
        Align(c, id);
    else if (flowField >= 0)
        ToggleFlow(c, flowField);
    else if (lineSpacing != 0)
        SetLineSpacing(c, lineSpacing);
    else if (spacing)
        ToggleSpacing(c, id);
    else if (id == kCmdAddRemoveFirstLineIndent)
        ToggleFirstLineIndent(c);
    else
        c.change = BrushParFormatFor(doc);
    // A pasted format ends here as well, so in the document its fields that already match are
    // dropped.
    c.Apply();
    return true;
}

// Fills the brush without changing the mouse mode. KeepParagraphLook filters the captured format
// before it is marked as filled, so the brush is complete when the user interface updates.
void CopyParagraphFormat(TDoc &doc)
{
    std::unique_ptr<TCompoundFragment> pars = SelectionOrCaretPar(doc);
    TFormatBrush &brush = FormatBrush();
    brush.ParAttrs = CommonFormat(doc, *pars);
    ReleaseFragment(std::move(pars));
    KeepParagraphLook(brush.ParAttrs);
    brush.ParFormatFilled = true;
    UpdateUINow();
}

// Reads no common format, since the request carries an amount rather than a target value. The
// Format Brush is not consulted, so these commands act on the document even while it is on.
void StepParagraphs(TDoc &doc, const RelativeStep &relative)
{
    std::unique_ptr<TCompoundFragment> pars = SelectionOrCaretPar(doc);
    Perform(doc, TFormatParagraphRelativeRequest{
                     .Fragment = pars.get(), .Kind = relative.kind, .Amount = relative.step});
    // The request borrowed the fragment's raw pointer, so the release has to follow Perform.
    ReleaseFragment(std::move(pars));
}

void ResetParagraphFormat(TDoc &doc)
{
    std::unique_ptr<TCompoundFragment> pars = SelectionOrCaretPar(doc);
    Perform(doc, TResetToStyleFormatRequest{.Fragment = pars.get(), .Characters = kResetParagraph});
    ReleaseFragment(std::move(pars));
}

void UpdateStyle(TDoc &doc)
{
    Perform(doc, TUpdateStyleFromSelectionRequest{kCaretParagraphStyle});
}

// The list-kind rows: a bullet or number at the paragraphs' level, a multi-level list.
int ListKindState(const TDoc &doc, const TParAttrs &format, TCommandId id)
{
    if (IsParAttrUnset(format, pfList))
        return 2;
    // Zero and negative values mean no list and are not looked up; a null result from the lookup
    // also counts as off.
    const TAutoList *list =
        format.List > 0 ? doc.List(static_cast<ObjectHandle>(int32_t(format.List))) : nullptr;
    if (list == nullptr)
        return 0;
    // A multi-level list is a property of the whole list, so this answer comes before the level is
    // examined and holds even when the levels are mixed.
    if (id == kCmdOutlineList)
        return list->SingleLevel ? 0 : 1;
    // Paragraphs of one list at different levels report mixed, even if each of those levels shows
    // a bullet.
    if (IsParAttrUnset(format, pfListLevel))
        return 2;
    const bool bullet = list->IsBulletLevel(format.ListLevel);
    const bool shows = id == kCmdBullets ? bullet : list->IsNumberedLevel(format.ListLevel);
    return shows ? 1 : 0;
}

} // namespace

// The relative table is tried first, then the absolute changes, then the switch; each id is
// handled by the first route that accepts it.
bool ExecuteParagraphAttributeCommand(TDoc &doc, TCommandId id)
{
    if (const RelativeStep *step = RelativeStepOf(id)) {
        StepParagraphs(doc, *step);
        return true;
    }
    if (RunChange(doc, id))
        return true;
    switch (id) {
    case kCmdCopyParagraphFormat:
        CopyParagraphFormat(doc);
        return true;
    case kCmdResetParagraphFormat:
        ResetParagraphFormat(doc);
        return true;
    case kCmdUpdateStyle:
        UpdateStyle(doc);
        return true;
    default:
        return false;
    }
}

// Table, alignment, spacing and flow ids follow their mappings automatically. An id handled by
// name in RunChange or in the switch must also be listed here. The list-kind ids have a state
// below but are not carried.
bool ParagraphAttributeCommandCarried(TCommandId id)
{
    return IsAlignment(id) || RelativeStepOf(id) != nullptr || LineSpacingOf(id) != 0 ||
           FlowFieldOf(id) >= 0 ||
           IdOneOf(id,
                   {kCmdCopyParagraphFormat, kCmdPasteParagraphFormat, kCmdAddRemoveFirstLineIndent,
                    kCmdAddRemoveSpacingBeforeParagraph, kCmdAddRemoveSpacingAfterParagraph,
                    kCmdAddRemoveSpacingBeforeAfterParagraph, kCmdResetParagraphFormat,
                    kCmdUpdateStyle});
}

bool IsParagraphAttributeCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    if (id != kCmdUpdateStyle)
        return true;
    // Disable stores the reason and supplies the false result.
    return !IsParAttrUnset(c.doc->SelectionParFormat, pfStyle) || c.Disable(drNoOneStyle);
}

int ParagraphCommandState(TCommandId id)
{
    const int flowField = FlowFieldOf(id);
    const int32_t lineSpacing = LineSpacingOf(id);
    const bool listKind = id >= kCmdBullets && id <= kCmdOutlineList;
    if (!IsAlignment(id) && flowField < 0 && lineSpacing == 0 && !listKind)
        return -1;
    const TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return 0;
    const TCommandManager &manager = GetCommandManager();
    // With shapes selected and no brush format in use, everything stays unset, so each command
    // handled below reports 2, mixed.
    TParAttrs format = AllUnsetParAttrs();
    if (BrushOn() && manager.InFormatBrushList(id))
        format = FormatBrush().ParAttrs;
    else if (doc->SelectedShapes.empty())
        format = doc->SelectionParFormat;
    if (listKind)
        return ListKindState(*doc, format, id);
    if (IsAlignment(id)) {
        const int32_t alignment = GetParAttr(format, pfAlignment);
        return alignment == kUnsetParAttr ? 2 : (alignment == id - kCmdLeftAlign ? 1 : 0);
    }
    if (lineSpacing != 0) {
        // One mixed field is enough for a mixed state, even if the other already rules this
        // spacing out.
        if (IsParAttrUnset(format, pfLineSpacing) || IsParAttrUnset(format, pfLineMultiple))
            return 2;
        return HasLineSpacing(format, lineSpacing) ? 1 : 0;
    }
    const int32_t value = GetParAttr(format, flowField);
    return value == kUnsetParAttr ? 2 : (value != 0 ? 1 : 0);
}
