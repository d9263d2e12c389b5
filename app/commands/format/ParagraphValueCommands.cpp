/*
 * Handles paragraph commands that arrive with a pointer to their value, whose type depends on the
 * id: a UTF-8 string for a style name, a 32-bit integer for a tab row or an outline level.
 * Applying a style either fills the Format Brush or dispatches a style-list record. For a known
 * name the record's list is emptied and just the index matters; for a new name the style is first
 * added to the record's list, and the document receives it through the operation.
 */
#include "app/commands/format/ParagraphValueCommands.h"

#include "app/commands/format/ParagraphDialogCommands.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "dialogs/styles/StylePanelActions.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TStyleManager.h"
#include "editing/FormatBrush.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"

#include <memory>

namespace {

constexpr int kParagraphValueSubBand = 3;

constexpr char kAbsentStyleQuestion[] =
    "Style with name \"%s\" is absent from the document style list.\rAdd as new style to the "
    "document style list using the formatting of the selected text?";
constexpr char kBlankValue[] = "This value cannot be blank.";

// The selection's common style, or -1 when it is mixed.
int32_t CurrentStyle(const TDoc &doc, TParAttrs &parAttrs, TCharAttrs &charAttrs)
{
    // Besides returning the style, this fills both attribute sets, which AddStyleFromSelection
    // then uses as the new style's formats.
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    GetCommonParFormat(doc, &doc.Selection(), span, parAttrs);
    GetCommonCharFormat(doc, &doc.Selection(), span, charAttrs);
    const int32_t style = GetParAttr(parAttrs, pfStyle);
    // An index outside the document's list also gives -1: with five styles, 0 to 4 are accepted
    // and 5 is not.
    return style == kUnsetParAttr || style < 0 || style >= doc.Styles().Count() ? -1 : style;
}

// A style named name with the selection's formats, based on the current style and
// following it on Enter as the current style does; its index in the record's list.
int32_t AddStyleFromSelection(TDoc &doc, TFormatStyleListInfo &info, const WideString &name)
{
    TParAttrs parAttrs;
    TCharAttrs charAttrs;
    const int32_t current = CurrentStyle(doc, parAttrs, charAttrs);
    auto style = std::make_unique<TStyle>(&info.Styles);
    style->Name = style->DisplayName = name;
    // Stays -1, meaning no base, when the selection has no common style. The index comes from the
    // document's list but is used in the record's, so both must have the same styles in the same
    // order here.
    style->Base = current;
    // The language and the two paragraph fields below stay with the text instead of becoming part
    // of the style.
    charAttrs[caLanguage] = kUnsetCharAttr;
    for (int field : {pfInTable, pfCollapsed})
        ClearParAttr(parAttrs, field);
    style->CharAttrs = charAttrs;
    const int32_t index = info.Styles.AddStyle(std::move(style));
    TStyle &added = info.Styles[index];
    // The paragraph format must name its own style, and that index exists only after AddStyle, so
    // ParAttrs is assigned last.
    parAttrs.Style = static_cast<int16_t>(index);
    added.ParAttrs = parAttrs;
    // A current style that is followed by itself is skipped. If style 3 has Next 3, copying it
    // would make Enter lead from the new style back to style 3.
    if (current >= 0 && info.Styles[current].Next != current)
        added.Next = info.Styles[current].Next;
    info.RecordStyleRemoval(index);
    StyleManager().BindBuiltInStyles(info.Styles);
    return index;
}

void SetOutlineLevel(TDoc &doc, int32_t level)
{
    // Gives an empty selection a range at the caret, so that the span and the request cover the
    // caret's paragraph.
    AnchorEmptySelectionAtCaret(doc);
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    TParAttrs format;
    // Every other field has to be unset, or the request would change more than the outline level.
    ClearParAttrs(format);
    SetParAttr(format, pfOutlineLevel, level);
    Perform(doc, TFormatParagraphsRequest{&doc.Selection(), &span, format});
}

} // namespace

void ApplyStyleByName(TDoc &doc, const WideString &name)
{
    TCommandManager &manager = GetCommandManager();
    // Both conditions are needed: the brush must be on and must carry the style command; otherwise
    // the document is changed.
    const bool brush =
        manager.MouseMode() == mmFormatBrush && manager.InFormatBrushList(kCmdStyle209050);
    if (brush) {
        // The brush carries the style (none for an empty name) and no character format.
        FormatBrush().StyleName = name;
        ClearCharAttrs(FormatBrush().CharAttrs);
        FormatBrush().CharFormatFilled = false;
        UpdateUINow();
        return;
    }
    // Comes before the formats are read, so a new style made without a selection takes the
    // formatting at the caret.
    AnchorEmptySelectionAtCaret(doc);
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    int32_t index = doc.Styles().FindStyle(name);
    // The lookup runs first, so the blank-value warning appears just when no style has an empty
    // name.
    if (index < 0) {
        if (name.empty()) {
            ShowWarningMessage(kBlankValue);
            return;
        }
        // Any answer but Yes leaves the document's styles alone; the prepared record is freed on
        // return.
        if (ShowMessageBoxFmtW(kAbsentStyleQuestion, name, mtConfirmation, mbSetYesNo) != mrYes)
            return;
        index = AddStyleFromSelection(doc, *info, name);
    } else {
        // Nothing of the list changes: only the style is applied.
        info->Styles.Assign(TStyleList());
    }
    // For a known name this index refers to the document's list, as the record's own list is now
    // empty.
    info->StyleToRedefine = index;
    Perform(doc, TApplyStyleListInfoRequest{std::move(info)});
    // The operation may have changed the document's style list, so the built-in styles are bound
    // again afterwards.
    StyleManager().BindBuiltInStyles(doc.Styles());
}

void ExecuteParagraphValueCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    // The value is dereferenced below for each known id, so a null pointer ends the command, as
    // does a missing document.
    if (doc == nullptr || data == nullptr)
        return;
    if (id == kCmdStyle209050)
        ApplyStyleByName(*doc, platform::Utf8ToWide(*static_cast<const AnsiString *>(data)));
    else if (id == kCmdTabsAtStop)
        FormatTabStops(*doc, *static_cast<const int32_t *>(data));
    else if (id == kCmdOutlineLevel)
        SetOutlineLevel(*doc, *static_cast<const int32_t *>(data));
}

void InstallParagraphValueCommands(TCommandManager &manager)
{
    manager.SetParamHandler(kParagraphValueSubBand, ExecuteParagraphValueCommand);
}
