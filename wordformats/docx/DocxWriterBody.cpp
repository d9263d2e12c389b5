/*
 * Turns a range of the document's paragraphs into "w:p" elements with their runs. DocxWriteRange
 * sets the writing position aside, hands the range to DocxWriteBlocks and may add the closing
 * section properties. DocxWriteParagraph cuts a paragraph into text and codes and writes them in
 * order: text goes into the current run, while a format code changes CurrentChars and closes that
 * run. Runs are made late, by DocxCurrentRun, so a format change with nothing after it leaves no
 * run behind. All steps share TDocxWriterState, whose Paragraph, ParagraphStyle and CurrentChars
 * must be set before a run is asked for.
 */
#include "wordformats/docx/DocxWriterBody.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "files/WriterToolkit.h"
#include "wordformats/docx/DocxWriterDrawing.h"
#include "wordformats/docx/DocxWriterFormats.h"
#include "wordformats/docx/DocxWriterStyles.h"

#include <algorithm>

namespace {

constexpr char16_t kNoBreakSpace = 0x00A0;

// A code, or a piece of text: Units UTF-16 units from byte TextPos of the paragraph's buffer.
struct TItem
{
    // IsCode tells which fields count: a code uses Code and Value, a piece of text uses TextPos
    // and Units, and the other pair stays 0.
    bool IsCode = false;
    uint8_t Code = 0;
    uint32_t Value = 0;
    int32_t TextPos = 0;
    int32_t Units = 0;
};

// What a reader of the paragraph counts as a character: text, and the codes that write
// something in a run (not the paragraph's mark, a section break or a floating shape).
bool IsCharacter(const TDoc &doc, const TItem &item)
{
    if (!item.IsCode)
        return true;
    switch (item.Code) {
    case icSpecialChar: {
        // The low byte of Value holds the kind. Kinds from scParMark up to, but not including,
        // scColumnBreak are marks and do not count.
        const auto kind = static_cast<uint8_t>(item.Value & 0xFF);
        return !(kind >= scParMark && kind < scColumnBreak);
    }
    case icObject:
        return true;
    case icFieldBegin: {
        const TField *field = doc.Field(item.Value);
        // Of the fields, just a note reference counts; a handle that finds no field does not.
        return field && field->Kind == fkNoteReference;
    }
    default:
        return false;
    }
}

// The items from start up to end - 1, and the field ends right after them.
std::vector<TItem> ReadItems(const TPar &par, int32_t start, int32_t end)
{
    // Offsets count characters, while TextPos counts bytes. With start 2 and end 5, an 8-unit text
    // at offset 0 gives first 2 and last 5: an item of 3 units whose TextPos lies 4 bytes into the
    // text.
    std::vector<TItem> items;
    const TMemory &text = par.Text();
    int32_t offset = 0;
    // Set once something other than a field end is met at or past the end, so that a later field
    // end no longer belongs to the range.
    bool ended = false;
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        if (item.IsCode) {
            // Codes that are no characters take no room in the offset, so several of them can
            // stand at the same position, also at start or end.
            const bool position = IsCharCode(item.Code);
            const bool inside = end < 0 || offset < end;
            if (offset >= start && !ended && (inside || item.Code == icFieldEnd))
                items.push_back({true, item.Code, item.Value, 0, 0});
            else if (offset >= start && !inside)
                ended = true;
            offset += position ? 1 : 0;
            continue;
        }
        const int32_t units = item.Bytes / 2;
        const int32_t first = std::max(offset, start);
        const int32_t last = end < 0 ? offset + units : std::min(offset + units, end);
        if (first < last)
            items.push_back({false, 0, 0, item.Pos + 2 * (first - offset), last - first});
        // Text that runs past the end also closes the range: a field end after it lies beyond what
        // is saved.
        if (end >= 0 && offset + units > end)
            ended = true;
        offset += units;
    }
    return items;
}

// Without paragraph styles (the note reference styles written then are no paragraph's)
// a paragraph is written against the formats a reader gives such a package.
int32_t ValidStyle(const TDocxWriterState &state, int32_t style)
{
    // A number outside the style table falls back to style 0: with 5 styles, 4 stays 4, while 5
    // and -1 become 0.
    const int32_t count = state.Context.Doc.Styles().Count();
    if (count == 0)
        return kNoDocxStyle;
    return style > 0 && style < count ? style : 0;
}

// The paragraph's properties as differences from its style's, the style kept.
void WriteParagraphProps(TDocxWriterState &state, TParAttrs attrs, const TDocxDropFrame *frame)
{
    // The copy keeps the full values, because the next call removes those equal to the style's and
    // some of them must be put back.
    const TParAttrs own = attrs;
    RemoveEqualParFields(attrs, DocxStylePar(state, state.ParagraphStyle));
    CopyParAttr(attrs, pfStyle, own);
    // A reader gives a paragraph whose list it reads the list level's indents, so a
    // paragraph that names its own list keeps its indents beside it.
    if (GetParAttr(attrs, pfList) > 0) {
        CopyParAttr(attrs, pfLeftIndent, own);
        CopyParAttr(attrs, pfFirstIndent, own);
    }
    // Being in a table is shown by the "w:tbl" around the paragraph, not by a property of its own.
    ClearParAttr(attrs, pfInTable);
    state.ParProps = DocxWriteParProps(state, attrs, state.Paragraph, frame);
}

// The frame paragraph starts from the defaults and takes over just the left indent, the page break
// before and the style. The page break belongs here because the frame comes first; EndDropCap
// clears it for the rest of the text, which would otherwise start another page. Keeping with the
// next paragraph ties the frame to that text.
TParAttrs DropFrameFormat(const TParAttrs &own, const DropCapRecord &record)
{
    TParAttrs frame = DefaultParAttrs();
    SetParAttr(frame, pfLineSpacing, record.VerticalOffset);
    SetParAttr(frame, pfLineMultiple, 0);
    CopyParAttr(frame, pfLeftIndent, own);
    CopyParAttr(frame, pfPageBreakBefore, own);
    SetParAttr(frame, pfKeepWithNext, 1);
    ClearParAttr(frame, pfShading);
    SetParAttr(frame, pfStyle, GetParAttr(own, pfStyle));
    return frame;
}

// The run must be closed here: Run and FormatClosedRun still point into the paragraph before, and
// text would go on there.
void BeginParagraph(TDocxWriterState &state, TXML *container)
{
    state.Paragraph = TXML::AddWordElement(container, "p");
    state.ParProps = nullptr;
    DocxCloseRun(state);
}

// The text element that ends the current run, added when the run ends otherwise.
WideString &RunText(TDocxWriterState &state)
{
    // Neighbouring pieces of text share one "w:t". After a tab or a break a new one is begun,
    // which keeps the order within the run.
    TXML *run = DocxCurrentRun(state);
    TXML *last = run->Children.empty() ? nullptr : run->Children.back();
    if (last == nullptr || last->Name != "w:t")
        last = TXML::AddWordElement(run, "t");
    return last->Text;
}

void AppendText(TDocxWriterState &state, char16_t unit)
{
    RunText(state) += unit;
}

// Copies unit by unit, two bytes apart from TextPos, so both halves of a surrogate pair pass
// through unchanged.
void AppendTextItem(TDocxWriterState &state, const TPar &par, const TItem &item)
{
    WideString &text = RunText(state);
    const uint8_t *data = par.Text().Data();
    text.reserve(text.size() + static_cast<size_t>(item.Units));
    for (int32_t i = 0; i < item.Units; ++i)
        text += static_cast<char16_t>(UnitAt(data, item.TextPos + 2 * i));
}

void AddBreak(TDocxWriterState &state, const char *type)
{
    TXML *br = TXML::AddWordElement(DocxCurrentRun(state), "br");
    TXML::AddWordAttribute(br, "type", type);
}

void WriteSpecialChar(TDocxWriterState &state, uint8_t kind)
{
    switch (kind) {
    case scColumnBreak:
        return AddBreak(state, "column");
    case scLineBreak:
        return AddBreak(state, "textWrapping");
    case scPageBreak:
        return AddBreak(state, "page");
    case scTab:
        TXML::AddWordElement(DocxCurrentRun(state), "tab");
        return;
    case scNonBreakingSpace:
        return AppendText(state, kNoBreakSpace);
    case scNonBreakingHyphen:
        TXML::AddWordElement(DocxCurrentRun(state), "noBreakHyphen");
        return;
    case scOptionalHyphen:
        TXML::AddWordElement(DocxCurrentRun(state), "softHyphen");
        return;
    case scNoteNumber: {
        // The number stands for the note's own mark, so it is written inside a footnote or endnote
        // and dropped in other stories.
        const TStoryPart story = state.Context.Doc.StoryOfPar(state.ParagraphIndex);
        if (story == spFootnotes || story == spEndnotes)
            TXML::AddWordElement(DocxCurrentRun(state),
                                 story == spFootnotes ? "footnoteRef" : "endnoteRef");
        return;
    }
    default:
        // The paragraph's end needs no element of its own, as the "w:p" stands for it; just
        // MarkPassed records that it was met.
        if (kind >= scParMark && kind < scColumnBreak)
            state.MarkPassed = true;
        return;
    }
}

// The properties of a section go into the "w:pPr" of the paragraph that ends it. The mark counts
// as passed even when the handle finds no section.
void WriteSectionBreak(TDocxWriterState &state, ObjectHandle handle)
{
    state.MarkPassed = true;
    if (const TSection *section = state.Context.Doc.Section(handle))
        DocxWriteSectPr(state, *section, DocxParagraphProps(state));
}

// The drop cap's end: the rest of the paragraph goes into a paragraph of its own.
void EndDropCap(TDocxWriterState &state, const TPar &par, TXML *container)
{
    // The order matters: the frame paragraph must be finished while Paragraph still points to it,
    // and the new one begun before its properties are written. CurrentChars is left alone, so the
    // text goes on in the format reached so far.
    state.PendingDropCap = kNoHandle;
    DocxFinishParagraphElement(state);
    BeginParagraph(state, container);
    TParAttrs own = par.Attrs();
    SetParAttr(own, pfPageBreakBefore, 0);
    WriteParagraphProps(state, own, nullptr);
}

// Applies the attribute codes that directly follow item i.
void ApplyFollowingAttrs(TDocxWriterState &state, const std::vector<TItem> &items, size_t i)
{
    // Stops at the first item that is no attribute code. WriteCode meets the same codes again
    // later and sets the same values.
    for (size_t j = i + 1; j < items.size() && items[j].IsCode && IsAttrCode(items[j].Code); ++j)
        state.CurrentChars[items[j].Code] = static_cast<int32_t>(items[j].Value);
}

void WriteCode(TDocxWriterState &state, const std::vector<TItem> &items, size_t i, const TPar &par,
               TXML *container)
{
    const TItem &item = items[i];
    TDoc &doc = state.Context.Doc;
    if (IsAttrCode(item.Code)) {
        // The closed run is remembered for ContinuedRun, and has to be read first because
        // DocxCloseRun clears both pointers. With two codes in a row, such as bold and then
        // italic, the second finds Run null and passes on the run the first one closed.
        TXML *closed = state.Run ? state.Run : state.FormatClosedRun;
        DocxCloseRun(state);
        state.FormatClosedRun = closed;
        state.CurrentChars[item.Code] = static_cast<int32_t>(item.Value);
        return;
    }
    switch (item.Code) {
    case icSpecialChar:
        return WriteSpecialChar(state, static_cast<uint8_t>(item.Value & 0xFF));
    case icSectionBreak:
        return WriteSectionBreak(state, item.Value);
    case icObject:
        if (TShape *shape = doc.Shape(item.Value))
            DocxWriteDrawing(state, *shape, DocxCurrentRun(state));
        return;
    case icFieldBegin:
        // The format of a note reference stands after the field's begin, but the mark is written
        // at the begin, so those codes are applied ahead of it.
        if (const TField *field = doc.Field(item.Value); field && field->Kind == fkNoteReference)
            ApplyFollowingAttrs(state, items, i);
        return DocxWriteMarker(state, icFieldBegin, item.Value);
    case icFieldEnd:
        // The end of the pending drop cap splits the paragraph and is not written as a marker.
        if (state.PendingDropCap != kNoHandle && item.Value == state.PendingDropCap)
            return EndDropCap(state, par, container);
        return DocxWriteMarker(state, icFieldEnd, item.Value);
    default:
        return;
    }
}

bool IsLastOfSavedRange(const TDocxWriterState &state)
{
    return state.ParagraphIndex == state.Context.Options.Range.End.Par;
}

// The paragraph mark's format, as it differs from the style's.
void WriteMarkFormat(TDocxWriterState &state)
{
    // CurrentChars now holds the format reached at the end of the paragraph, which is the mark's,
    // so this must run after the last item.
    TCharAttrs mark = state.CurrentChars;
    RemoveEqualCharAttrs(mark, DocxStyleChars(state, state.ParagraphStyle));
    mark[caCharStyle] = kUnsetCharAttr;
    if (IsCharAttrsEmpty(mark))
        return;
    TXML *pPr = DocxParagraphProps(state);
    DocxWriteRunProps(state, mark, pPr);
    // The schema keeps the section properties last.
    std::vector<TXML *> &children = pPr->Children;
    // The run properties were added last. With children spacing, sectPr, rPr the rotation gives
    // spacing, rPr, sectPr.
    const auto sectPr = std::find_if(children.begin(), children.end(),
                                     [](const TXML *child) { return child->Name == "w:sectPr"; });
    if (sectPr != children.end())
        std::rotate(sectPr, children.end() - 1, children.end());
}

AnsiString RunPropsText(TXML *run)
{
    // A run without properties gives an empty text, so two such runs compare as equal.
    TXML *props = TXML::FindChild(run, "w:rPr");
    return props == TXML::EmptyNode() ? AnsiString() : TXML::WriteToString(props, {});
}

// The run a change of format closed goes on when the new run would be written with the
// same properties (the change touched only what the file does not keep, such as a
// character style): a package read and written again then has the same runs.
TXML *ContinuedRun(TDocxWriterState &state, TXML *run)
{
    // The new run is already the last child, so the closed one must stand directly before it; with
    // a marker or another element between them, joining would change the order. When they are
    // joined the new run is taken out again, so the caller must go on with the returned run.
    std::vector<TXML *> &children = state.Paragraph->Children;
    TXML *closed = state.FormatClosedRun;
    if (closed == nullptr || children.size() < 2 || children[children.size() - 2] != closed ||
        RunPropsText(closed) != RunPropsText(run))
        return run;
    DocxRemoveLastChild(state.Paragraph);
    return closed;
}

} // namespace

// Paragraph, Run and CurrentChars are just copied, since the next paragraph written sets them
// anew. The lists are moved out and the flags reset, so that the inner story does not end the
// outer one's markers or write in its note or field mode.
DocxSavedBody::DocxSavedBody(TDocxWriterState &state)
    : state_(state), part_(state.CurrentPart), paragraph_(state.Paragraph),
      parProps_(state.ParProps), run_(state.Run), closedRun_(state.FormatClosedRun),
      chars_(state.CurrentChars), index_(state.ParagraphIndex), style_(state.ParagraphStyle),
      depth_(state.TableDepth), markPassed_(state.MarkPassed), instruction_(state.InInstruction),
      footnoteMark_(state.FootnoteMark), endnoteMark_(state.EndnoteMark),
      dropCap_(state.PendingDropCap), deferred_(std::move(state.DeferredEnds)),
      endPlaces_(std::move(state.EndPlaces))
{
    // A container that was moved from has no certain content, so both are set to empty explicitly.
    state.DeferredEnds.clear();
    state.EndPlaces = {};
    state.FootnoteMark = state.EndnoteMark = state.InInstruction = false;
    state.PendingDropCap = kNoHandle;
}

// Puts back all that was set aside, and with it drops the deferred ends and end places the inner
// story left behind.
DocxSavedBody::~DocxSavedBody()
{
    state_.CurrentPart = part_;
    state_.Paragraph = paragraph_;
    state_.ParProps = parProps_;
    state_.Run = run_;
    state_.FormatClosedRun = closedRun_;
    state_.CurrentChars = chars_;
    state_.ParagraphIndex = index_;
    state_.ParagraphStyle = style_;
    state_.TableDepth = depth_;
    state_.MarkPassed = markPassed_;
    state_.InInstruction = instruction_;
    state_.FootnoteMark = footnoteMark_;
    state_.EndnoteMark = endnoteMark_;
    state_.PendingDropCap = dropCap_;
    state_.DeferredEnds = std::move(deferred_);
    state_.EndPlaces = std::move(endPlaces_);
}

void DocxWriteRange(TDocxWriterState &state, const TTextRange &range, TXML *root, TXML *container)
{
    TDoc &doc = state.Context.Doc;
    // Restores the caller's position on each way out, including the early return below.
    const DocxSavedBody saved(state);
    state.CurrentPart = root;
    const bool main = doc.StoryOfPar(range.Start.Par) == spMain;
    if (main)
        state.Context.ProgressPosition = 1;
    state.TableDepth = state.Context.TableWidthsFixed ? 0 : -1;
    DocxWriteBlocks(state, range, container);
    if (!main)
        return;
    const TSection *section = doc.SectionOfPar(range.End.Par);
    const TPar *last = doc.ParagraphAt(range.End.Par);
    // The section's properties close the container when the range reaches the end of the section's
    // last paragraph: with a length of 10, an end offset of 10 writes them and 9 does not.
    if (section && section->LastPar == range.End.Par && last && range.End.Offset >= last->Length())
        DocxWriteSectPr(state, *section, container);
}

// The index must name an existing paragraph. The codes are normalized before anything is read,
// because the byte positions of the items refer to the buffer as it stands afterwards.
void DocxWriteParagraph(TDocxWriterState &state, int32_t index, int32_t start, int32_t end,
                        TXML *container)
{
    TDoc &doc = state.Context.Doc;
    TPar &par = *doc.ParagraphAt(index);
    par.NormalizeCodes();
    state.ParagraphIndex = index;
    state.MarkPassed = false;
    BeginParagraph(state, container);
    state.ParagraphStyle = ValidStyle(state, GetParAttr(par.Attrs(), pfStyle));
    // A part that begins later in the paragraph gets no frame, as the drop cap stands at its
    // start.
    const ObjectHandle dropCap = start == 0 ? doc.DropCapOfPar(index) : kNoHandle;
    if (dropCap != kNoHandle) {
        const TField *field = doc.Field(dropCap);
        const DropCapRecord record = field ? ReadDropCapRecord(*field) : DropCapRecord{};
        const TDocxDropFrame frame{record.Position, record.Lines, record.Distance};
        state.PendingDropCap = dropCap;
        WriteParagraphProps(state, DropFrameFormat(par.Attrs(), record), &frame);
    } else
        WriteParagraphProps(state, par.Attrs(), nullptr);
    // The format at start covers the codes before it, which ReadItems leaves out. It is set before
    // the deferred ends are written, so that a run made for them has this paragraph's format.
    par.GetCharFormatAt(start, state.CurrentChars);
    // Moved to a local list, so the loop cannot be disturbed by changes to DeferredEnds.
    const std::vector<ObjectHandle> deferred = std::move(state.DeferredEnds);
    state.DeferredEnds.clear();
    for (ObjectHandle marker : deferred)
        DocxWriteMarker(state, icFieldEnd, marker);
    const std::vector<TItem> items = ReadItems(par, start, end);
    for (size_t i = 0; i < items.size(); ++i) {
        if (IsCharacter(doc, items[i]))
            state.EndPlaces.CurrentHasCharacters = true;
        if (items[i].IsCode)
            WriteCode(state, items, i, par, container);
        else
            AppendTextItem(state, par, items[i]);
    }
    // Markers still open would have no end in the file, so they are closed inside the last "w:p".
    if (IsLastOfSavedRange(state) && doc.StoryOfPar(index) == spMain)
        DocxCloseOpenMarkers(state);
    WriteMarkFormat(state);
    // The range may stop before the drop cap's end; the next paragraph must not wait for it.
    state.PendingDropCap = kNoHandle;
    DocxCloseRun(state);
    DocxFinishParagraphElement(state);
}

void DocxFinishParagraphElement(TDocxWriterState &state)
{
    // LastText is the last paragraph element with characters and Blank holds those after it. Text,
    // empty, empty gives the first and two blanks; another text then becomes LastText and clears
    // Blank.
    TDocxEndPlaces &places = state.EndPlaces;
    if (places.CurrentHasCharacters) {
        places.LastText = state.Paragraph;
        places.Blank.clear();
    } else
        places.Blank.push_back(state.Paragraph);
    places.CurrentHasCharacters = false;
}

TXML *DocxCurrentRun(TDocxWriterState &state)
{
    if (state.Run)
        return state.Run;
    // A run that got no content is removed before the next is made. FormatClosedRun must be
    // cleared if it is that run, or it would point to a removed element.
    std::vector<TXML *> &children = state.Paragraph->Children;
    if (!children.empty()) {
        TXML *last = children.back();
        const bool empty = last->Children.empty() ||
                           (last->Count() == 1 && last->Children.front()->Name == "w:rPr");
        if (last->Name == "w:r" && empty) {
            if (last == state.FormatClosedRun)
                state.FormatClosedRun = nullptr;
            DocxRemoveLastChild(state.Paragraph);
        }
    }
    TXML *run = TXML::AddWordElement(state.Paragraph, "r");
    TCharAttrs reference = DocxStyleChars(state, state.ParagraphStyle);
    TCharAttrs chars = state.CurrentChars;
    const int32_t noteStyle = state.FootnoteMark  ? state.FootnoteStyle
                              : state.EndnoteMark ? state.EndnoteStyle
                                                  : -1;
    // The note reference format joins the reference, so that just what differs from it is written
    // beside the note's character style. When both marks are set, the footnote's counts.
    if (noteStyle >= 0) {
        OverlayCharAttrs(reference, state.FootnoteMark ? state.Context.Doc.FootnoteReferenceFormat
                                                       : state.Context.Doc.EndnoteReferenceFormat);
        chars[caCharStyle] = noteStyle;
    }
    RemoveEqualCharAttrs(chars, reference);
    if (state.InInstruction)
        chars[caFont] = kUnsetCharAttr;
    DocxWriteRunProps(state, chars, run);
    // Compared after the properties are written, since ContinuedRun goes by their text.
    state.Run = ContinuedRun(state, run);
    state.FormatClosedRun = nullptr;
    return state.Run;
}

TXML *DocxParagraphProps(TDocxWriterState &state)
{
    if (state.ParProps == nullptr) {
        state.ParProps = TXML::AddWordElement(state.Paragraph, "pPr");
        std::vector<TXML *> &children = state.Paragraph->Children;
        // Runs may already stand in the paragraph, as when a section break follows text: r, r, pPr
        // becomes pPr, r, r.
        std::rotate(children.begin(), children.end() - 1, children.end());
    }
    return state.ParProps;
}
