// text:p and text:h: the paragraph's style, outline level and list, the section a master
// page starts, its content, and the paragraphs and lists met inside it.
#include "document/PasteTargetFlags.h"
#include "document/TInlineCode.h"
#include "document/styles/TStyle.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtBody.h"
#include "wordformats/odt/OdtLists.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtSections.h"
#include "wordformats/odt/OdtStyles.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>

namespace {

// Highest list level index. Levels run from 0 to 8, and deeper nesting is held at 8 so that it
// cannot index past the level array.
constexpr int32_t kMaxListLevel = 8;

// The file counts outline levels from 1 and the model from 0, so "3" becomes 2, while "0" and "1"
// both give 0. Without the attribute a text:h is a top heading and other elements are body text.
int32_t OutlineLevel(const TXML *element)
{
    AnsiString level;
    if (TXML::GetAttribute(element, "text:outline-level", level))
        return std::clamp(OdtClampedInt(level, 1, -1, kOdtBodyLevel + 1) - 1, 0, kOdtBodyLevel);
    return element->Name == "text:h" ? 0 : kOdtBodyLevel;
}

// The style's resolved formats and its own left indent, from the common styles, the
// automatic ones or the document's first style.
struct TParStyle
{
    const TStyle *Style = nullptr;
    // The entry with the same index as Style in the parallel Info array.
    const TOdtStyleInfo *Info = nullptr;
};

// Tries the common styles first, then the automatic ones, then the display name, so a common style
// wins over an automatic one of the same name. The result is never null, which requires the common
// list and its Info to hold at least one entry. The pointers lead into the lists themselves and
// must not be kept while styles are added.
TParStyle FindParStyle(const TXML *element, int32_t outlineLevel, TOdtReadState &state)
{
    AnsiString name = OdtAttribute(element, "text:style-name");
    // A heading without a style name borrows the built-in one: outline level 1 looks for "Heading
    // 2".
    if (name.empty() && element->Name == "text:h" && outlineLevel < kOdtBodyLevel)
        name = "Heading " + std::to_string(outlineLevel + 1);
    if (const int32_t i = OdtFindStyle(state.CommonParStyles, false, name, state); i >= 0)
        return {&(*state.CommonParStyles.List)[i],
                &state.CommonParStyles.Info[static_cast<size_t>(i)]};
    if (const int32_t i = OdtFindStyle(state.AutoParStyles, true, name, state); i >= 0)
        return {&(*state.AutoParStyles.List)[i], &state.AutoParStyles.Info[static_cast<size_t>(i)]};
    if (const std::string display = name; !display.empty()) {
        // Headings named by the style's display name ("Heading 1").
        const int32_t i = state.CommonParStyles.List->FindStyle(platform::Utf8ToWide(display));
        if (i >= 0)
            return {&(*state.CommonParStyles.List)[i],
                    &state.CommonParStyles.Info[static_cast<size_t>(i)]};
    }
    return {&(*state.CommonParStyles.List)[0], &state.CommonParStyles.Info[0]};
}

// A list item's paragraphs take the level's indents unless their style sets its own.
void ApplyListLevel(const TOdtStyleInfo &style, TParAttrs &attrs, TOdtReadState &state)
{
    // Only the first paragraph of an item gets the list and level that number it. Later
    // paragraphs, and those of a list header, take the indents alone.
    const bool first = state.ItemStart;
    if (first && !state.ListHeader) {
        attrs.List = static_cast<int32_t>(state.CurrentList);
        attrs.ListLevel = static_cast<int8_t>(std::min(kMaxListLevel, state.ListLevel));
    }
    TAutoList *list = state.Doc.List(state.CurrentList);
    if (!list)
        return;
    TListLevel &level = list->Levels[std::clamp(state.ListLevel, 0, kMaxListLevel)];
    OdtResolveLabelSize(level, state);
    // A relative level adds its indent to the paragraph's: 360 twips in the style and 720 in the
    // level give 1080. The sum is clamped before it is narrowed to 16 bits.
    if (OdtRelativeIndentLevel(state.CurrentList, state.ListLevel, state)) {
        if (level.ParFormat.LeftIndent != kUnsetParWord)
            attrs.LeftIndent = static_cast<int16_t>(std::clamp(
                attrs.LeftIndent + level.ParFormat.LeftIndent, -kMaxOdtTwips, kMaxOdtTwips));
    } else if (style.OwnPar.LeftIndent == kUnsetParWord) {
        if (level.ParFormat.LeftIndent != kUnsetParWord)
            attrs.LeftIndent = level.ParFormat.LeftIndent;
        if (first && level.ParFormat.FirstIndent != kUnsetParWord)
            attrs.FirstIndent = level.ParFormat.FirstIndent;
    }
    state.ItemStart = false;
}

// Puts the stored note mark at the head of the first paragraph read after it, then drops it so
// that it appears once. The paragraph's attributes must already be set, because the first-line
// indent decides whether a tab follows.
void PutPendingNoteMark(TOdtReadState &state)
{
    if (!state.PendingNoteMark)
        return;
    TPar &par = *state.Context.Par;
    par.MutableText().AppendMemory(*state.PendingNoteMark);
    par.SetLength(par.Length() + state.PendingNoteMarkLength);
    state.PendingNoteMark.reset();
    if (par.Attrs().FirstIndent != 0)
        OdtAppendSpecial(scTab, state);
}

// A master page already pending wins over the style's own. A style that only asks for a page break
// goes back to "Standard" when the last section was started by a master page.
void ChooseMasterPage(const TParStyle &style, TOdtReadState &state)
{
    // Inside a table the table's start chose the page.
    if (!OdtReadsPagesOfMainText(state) || state.TableDepth > 0)
        return;
    if (!state.HasPendingMasterPage) {
        if (!style.Info->MasterPage.empty())
            OdtSetPendingMasterPage(style.Info->MasterPage, state);
        else if (style.Style->ParAttrs.PageBreakBefore == 1 &&
                 state.SectionMasterPages.contains(state.Doc.Sections().back()->Handle))
            OdtSetPendingMasterPage(u"Standard", state);
    }
    OdtStartPendingMasterPage(state);
}

// Paragraphs and lists met inside a paragraph follow it, outside any list.
void ReadDeferred(TOdtReadState &state)
{
    if (state.Deferred.empty() || state.ReadingDeferred)
        return;
    state.ReadingDeferred = true;
    const ObjectHandle savedList = state.CurrentList;
    const TXML *savedBox = state.TextBox;
    state.CurrentList = kNoHandle;
    // Reading may defer more elements; they join the end of the list.
    for (size_t i = 0; i < state.Deferred.size(); ++i) {
        // The entry is copied out field by field before reading, since a push into the list may
        // move its storage.
        TXML *element = state.Deferred[i].Element;
        state.TextBox = state.Deferred[i].TextBox;
        if (element->Name == "text:list")
            OdtReadList(element, state);
        else
            OdtReadParagraph(element, state);
    }
    state.CurrentList = savedList;
    state.TextBox = savedBox;
    state.Deferred.clear();
    state.ReadingDeferred = false;
}

} // namespace

void OdtReadParagraph(TXML *element, TOdtReadState &state)
{
    // The model cannot nest paragraphs, so an inner one waits until the outer one has ended. It
    // still uses up the item start, so the next paragraph of the item is not numbered in its
    // place.
    if (state.InsideParagraph) {
        state.Deferred.push_back({element, state.TextBox});
        state.ItemStart = false;
        return;
    }
    TPar &par = *state.Context.Par;
    const int32_t outlineLevel = OutlineLevel(element);
    const TParStyle style = FindParStyle(element, outlineLevel, state);
    TParAttrs attrs = style.Style->ParAttrs;
    attrs.OutlineLevel = static_cast<int8_t>(outlineLevel);
    state.ParFormat = style.Style->CharAttrs;
    if (state.ItemStart || state.CurrentList != kNoHandle)
        ApplyListLevel(*style.Info, attrs, state);
    par.Attrs() = attrs;
    SetDefaultCharAttrs(state.WrittenFormat);
    state.CurrentFormat = state.ParFormat;
    OdtWriteCharFormat(state);
    PutPendingNoteMark(state);
    ChooseMasterPage(style, state);
    state.InsideParagraph = true;
    OdtWalk(element, state);
    // Cleared before the deferred elements are read, otherwise each of them would be deferred
    // again.
    state.InsideParagraph = false;
    OdtEndParagraph(state);
    ReadDeferred(state);
}
