#include "document/PasteTargetFlags.h"
#include "document/StyleListRefusal.h"
#include "document/TAutoList.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CollapsedHeadings.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxParValues.h"
#include "wordformats/docx/DocxProperties.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>

namespace {

constexpr int32_t kSingleLineSpacing = 240;
constexpr int32_t kLastListLevel = kListLevelCount - 1;

// Paragraph toggles have no "opposite" marker of their own.
int8_t MappedToggle(const TXML *element, const TDocxReadState &state)
{
    const int32_t value = DocxReadToggle(element, state);
    return static_cast<int8_t>(value == kDocxStyleToggleOn ? 127 : value);
}

void ReadIndents(TParAttrs &target, const TXML *ind)
{
    AnsiString value;
    if (TXML::GetWordAttribute(ind, "left", value))
        target.LeftIndent = static_cast<int16_t>(XmlInt(value, 0));
    if (TXML::GetWordAttribute(ind, "right", value))
        target.RightIndent = static_cast<int16_t>(XmlInt(value, 0));
    if (TXML::GetWordAttribute(ind, "firstLine", value))
        target.FirstIndent = static_cast<int16_t>(XmlInt(value, 0));
    if (TXML::GetWordAttribute(ind, "hanging", value))
        target.FirstIndent = static_cast<int16_t>(-XmlInt(value, 0));
}

void ReadSpacing(TParAttrs &target, const TXML *spacing)
{
    bool automatic = false;
    AnsiString value;
    if (DocxReadWordOnOffAttr(spacing, "beforeAutospacing", automatic))
        target.SpaceBefore = kAutoSpacing;
    else if (TXML::GetWordAttribute(spacing, "before", value))
        target.SpaceBefore = static_cast<int16_t>(XmlInt(value, 0));
    if (DocxReadWordOnOffAttr(spacing, "afterAutospacing", automatic))
        target.SpaceAfter = kAutoSpacing;
    else if (TXML::GetWordAttribute(spacing, "after", value))
        target.SpaceAfter = static_cast<int16_t>(XmlInt(value, 0));
    if (!TXML::GetWordAttribute(spacing, "line", value))
        return;
    int32_t line = XmlInt(value, 0);
    if (line == 0)
        line = kSingleLineSpacing;
    AnsiString rule;
    if (TXML::GetWordAttribute(spacing, "lineRule", rule) && rule != "auto") {
        target.LineMultiple = 0;
        if (rule == "exact")
            line = -line;
    } else
        target.LineMultiple = 1;
    target.LineSpacing = static_cast<int16_t>(line);
}

void ReadNumbering(TParAttrs &target, const TXML *numPr, TDocxReadState &state)
{
    AnsiString id;
    const bool hasId =
        TXML::GetWordAttribute(TXML::FindChild(const_cast<TXML *>(numPr), "w:numId"), "val", id);
    if (hasId && XmlInt(id, 0) == 0 && !state.InStyle) {
        RefuseStyleList(target);
        return;
    }
    if (hasId)
        target.List = DocxFindListById(XmlInt(id, 0), state);
    else
        target.List = state.InStyle ? kUnsetParAttr : kNoHandle;
    const int32_t level =
        DocxWordInt(TXML::FindChild(const_cast<TXML *>(numPr), "w:ilvl"), "val", 0);
    target.ListLevel = static_cast<int8_t>(std::clamp(level, 0, kLastListLevel));
}

void ReadBorders(TParAttrs &target, const TXML *pBdr)
{
    TBorderSet set;
    ResetBorderSet(set);
    const struct
    {
        const char *Name;
        const char *Alternative;
        TBorderSide Side;
    } sides[] = {{"w:left", "w:start", bsLeft},
                 {"w:top", "w:top", bsTop},
                 {"w:right", "w:end", bsRight},
                 {"w:bottom", "w:bottom", bsBottom},
                 {"w:between", "w:between", bsBetween}};
    for (const auto &side : sides) {
        TXML *line = TXML::FindChildEither(const_cast<TXML *>(pBdr), side.Name, side.Alternative);
        if (line != TXML::EmptyNode())
            DocxReadBorder(line, set.Lines[side.Side]);
    }
    target.BorderSet = static_cast<int16_t>(InternBorderSet(set));
}

int8_t Alignment(TDocxValue value, int8_t old)
{
    switch (value) {
    case dvBoth:
        return 3;
    case dvCenter:
        return 1;
    case dvLeft:
        return 0;
    case dvRight:
        return 2;
    default:
        return old;
    }
}

void ReadCollapsed(TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    if (!state.ReadingOwnParProps || !CollapsedHeadingsKeptInFiles() ||
        doc.StateFlag(sfInsertingIntoStory) || doc.StateFlag(sfInsertingIntoCell) ||
        !state.Context.Par)
        return;
    state.Context.Par->Attrs().Collapsed = 1;
    doc.SetStateFlag(sfCollapsedRangesStale, true);
}

// Of a frame its drop cap is read, and, as the model has no positioned paragraphs, the
// side a frame is put at becomes its paragraph's alignment: a page number framed at the
// right of a footer stays at the right. An alignment given after the frame wins.
void ReadFrame(TParAttrs &target, const TXML *frame, TDocxReadState &state)
{
    AnsiString kind;
    TXML::GetWordAttribute(frame, "dropCap", kind);
    TDocxBodyState &body = state.Body;
    body.DropCapKind = kind == "margin" ? kDropCapInMargin : kind == "drop" ? kDropCapDropped : 0;
    if (body.DropCapKind == 0) {
        AnsiString side;
        if (TXML::GetWordAttribute(frame, "xAlign", side))
            target.Alignment = Alignment(DocxValueIndex(side), target.Alignment);
        return;
    }
    body.DropCap.Lines = static_cast<uint8_t>(DocxWordInt(frame, "lines", 0));
    body.DropCap.Distance = static_cast<int16_t>(DocxWordInt(frame, "hSpace", 0));
}

void ReadParChild(TParAttrs &target, const TXML *child, TDocxReadState &state)
{
    switch (DocxElementIndex(child->Name)) {
    case deContextualSpacing:
        target.ContextualSpacing = MappedToggle(child, state);
        break;
    case deFramePr:
        ReadFrame(target, child, state);
        break;
    case deInd:
        ReadIndents(target, child);
        break;
    case deJc:
        target.Alignment = Alignment(DocxValueIndex(DocxWordVal(child)), target.Alignment);
        break;
    case deKeepLines:
        target.KeepTogether = MappedToggle(child, state);
        break;
    case deKeepNext:
        target.KeepWithNext = MappedToggle(child, state);
        break;
    case deNumPr:
        ReadNumbering(target, child, state);
        break;
    case deOutlineLvl:
        target.OutlineLevel = static_cast<int8_t>(DocxWordInt(child, "val", 0));
        break;
    case dePBdr:
        ReadBorders(target, child);
        break;
    case dePStyle:
        target.Style = static_cast<int16_t>(std::max(0, state.StyleIds.Find(DocxWordVal(child))));
        break;
    case dePageBreakBefore:
        target.PageBreakBefore = MappedToggle(child, state);
        break;
    case deShd: {
        int32_t shading = target.Shading;
        DocxReadShading(child, shading);
        target.Shading = shading;
        break;
    }
    case deSpacing:
        ReadSpacing(target, child);
        break;
    case deSuppressAutoHyphens:
        target.NoHyphenation = MappedToggle(child, state);
        break;
    case deSuppressLineNumbers:
        target.NoLineNumbers = MappedToggle(child, state);
        break;
    case deTabs:
        DocxReadTabs(child, target);
        break;
    case deWidowControl:
        target.WidowControl = DocxReadToggle(child, state) != 0;
        break;
    default:
        if (child->Name == "w15:collapsed")
            ReadCollapsed(state);
        break;
    }
}

} // namespace

void DocxReadParProps(TParAttrs &target, const TXML *element, bool applyList, TDocxReadState &state)
{
    for (const TXML *child : element->Children)
        ReadParChild(target, child, state);
    if (!applyList || target.List == kUnsetParAttr || target.List == kNoHandle ||
        target.ListLevel == kUnsetParByte)
        return;
    if (const TAutoList *list = state.Context.Doc.List(target.List))
        MergeParAttrs(target, list->Levels[target.ListLevel].ParFormat);
}

ObjectHandle DocxFindListById(int32_t id, TDocxReadState &state)
{
    const TDoc &doc = state.Context.Doc;
    // Lists are only added while the file is read, so the lists added since the last
    // look-up are all that the index lacks.
    for (; state.ListsIndexed < doc.ListHandleCount(); ++state.ListsIndexed)
        if (const TAutoList *list = doc.List(state.ListsIndexed + 1))
            state.ListsById[list->ListId] = state.ListsIndexed + 1;
    const auto found = state.ListsById.find(id);
    return found == state.ListsById.end() ? kNoHandle : found->second;
}
