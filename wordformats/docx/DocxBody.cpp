/*
 * Turns a tree of Word elements into paragraphs of text mixed with format codes. A dispatcher
 * sends each element to its reader and replaces an unknown one by its children; the readers call
 * back into it for what they contain. The paragraph being filled is state.Context.Par, while a
 * content state passed alongside holds one story's formats and table depth. A paragraph's
 * attributes are settled first, then its starting codes are written, its children read and its
 * mark added, which opens the next paragraph. A paragraph must therefore be open before content is
 * read.
 */
#include "wordformats/docx/DocxBody.h"

#include "document/SpecialCharKind.h"
#include "document/StyleListRefusal.h"
#include "document/TInlineCode.h"
#include "document/TSection.h"
#include "document/fields/TField.h"
#include "document/styles/TStyle.h"
#include "editing/fields/FieldEvaluation.h"
#include "files/LoadStateFlags.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "files/SavingServices.h"
#include "platform/MulDiv.h"
#include "wordformats/docx/DocxAlternateContent.h"
#include "wordformats/docx/DocxFields.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxParValues.h"
#include "wordformats/docx/DocxPictures.h"
#include "wordformats/docx/DocxProperties.h"
#include "wordformats/docx/DocxSections.h"
#include "wordformats/docx/DocxStories.h"
#include "wordformats/docx/DocxTables.h"

#include <algorithm>
#include <optional>

namespace {

// The load's meter runs over the file's bytes and stands where the loader's reading of
// the file left it; the body takes the rest of the scale, its share growing with the
// share of the main part parsed.
void ReportBodyProgress(const TLoadContext &context, double done)
{
    // The offset of the buffer in the file plus how far End lies into the buffer; 0 when there is
    // no buffer.
    const int64_t read = context.ReadBuffer
                             ? context.BufferFileOffset + (context.End - context.ReadBuffer->Data())
                             : 0;
    // Clamping keeps the rest from going negative. With a file of 1000 bytes, 200 read and done at
    // 0.5, the meter shows 200 + 800 * 0.5 = 600.
    const int64_t shown = std::clamp<int64_t>(read, 0, context.FileSize);
    const auto rest = static_cast<double>(context.FileSize - shown);
    GetSavingServices().SetProgressPosition(
        platform::ClampToInt32(shown + static_cast<int64_t>(rest * done)));
}

// Sections of one read: each holds a column table of its own, so a further section
// break ends only its paragraph.
constexpr int32_t kMaxDocxSections = 10000;

// Looks through the whole stack, so text inside a field nested in a table of contents counts too.
// An entry whose handle gives no field is passed over.
bool TocFieldOpen(const TDocxReadState &state)
{
    for (const TDocxFieldStart &open : state.Body.OpenComplexFields)
        if (const TField *field = state.Context.Doc.Field(open.Field);
            field && field->Type == ftToc)
            return true;
    return false;
}

// Runs of plain units go in at once; special characters one by one.
void ReadText(const TXML *element, TDocxReadState &state)
{
    const std::u16string_view text = element->Text;
    // start is the first unit not yet written. If unit 2 of five is special, units 0 and 1 go in
    // as one run, then the special character, and start becomes 3, leaving units 3 and 4 for the
    // append after the loop.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int kind = SpecialCharKind(text[i]);
        if (kind == 0)
            continue;
        LoaderAppendText(text.substr(start, i - start), state.Context);
        LoaderAppendSpecialChar(static_cast<uint8_t>(kind), state.Context);
        start = i + 1;
    }
    LoaderAppendText(text.substr(start), state.Context);
    // An empty text element leaves a pending note reference open, since nothing has followed it
    // yet.
    if (!text.empty())
        DocxClosePendingNote(state);
}

// Inside a table the conditional run properties come first, then the element's own.
void ReadRunProps(TCharAttrs &target, const TXML *rPr, const TDocxContentState &content,
                  TDocxReadState &state)
{
    if (content.TableDepth == 1) {
        const std::vector<TXML *> nodes = DocxConditionalStyles(state);
        // The index is tested before it is decremented, so an empty list skips the loop and the
        // unsigned count does not wrap. The nodes are read from last to first.
        for (size_t i = nodes.size(); i-- > 0;)
            DocxReadRunProps(target, TXML::FindChild(nodes[i], "w:rPr"), state);
    }
    DocxReadRunProps(target, rPr, state);
}

void ReadBreak(const TXML *br, const TDocxContentState &content, TDocxReadState &state)
{
    AnsiString type;
    TXML::GetWordAttribute(br, "type", type);
    // A missing or unknown type gives a line break.
    uint8_t kind = type == "column" ? scColumnBreak : type == "page" ? scPageBreak : scLineBreak;
    // Column and page breaks are kept just in the main part's own text; in another part, an
    // inserted story or cell, or a table they become line breaks.
    if (kind != scLineBreak && (state.CurrentPart != state.MainRoot ||
                                DocxInsertingIntoStoryOrCell(state) || content.TableDepth > 0))
        kind = scLineBreak;
    LoaderAppendSpecialChar(kind, state.Context);
}

void ReadRunChild(TXML *child, TDocxContentState &content, TDocxReadState &state)
{
    TDocxRunFormats &formats = content.Formats;
    switch (DocxElementIndex(child->Name)) {
    case deRPr:
        // Drops the paragraph-level values that ReadRun put here, so the element is read into an
        // unset record and the format applied below starts from what it and the table's
        // conditional styles give.
        ClearCharAttrs(formats.Run);
        ReadRunProps(formats.Run, child, content, state);
        DocxApplyContentFormat(content, state);
        return;
    case deT:
        ReadText(child, state);
        return;
    case deTab:
    case dePtab:
        LoaderAppendSpecialChar(scTab, state.Context);
        return;
    case deBr:
        ReadBreak(child, content, state);
        return;
    case deNoBreakHyphen:
        LoaderAppendSpecialChar(scNonBreakingHyphen, state.Context);
        return;
    case deSoftHyphen:
        LoaderAppendSpecialChar(scOptionalHyphen, state.Context);
        return;
    case deFootnoteRef:
    case deEndnoteRef:
        LoaderAppendSpecialChar(scNoteNumber, state.Context);
        return;
    case deFootnoteReference:
        DocxReadNote(child, kFootnoteClass, state);
        return;
    case deEndnoteReference:
        DocxReadNote(child, kEndnoteClass, state);
        return;
    case deFldChar:
        DocxReadFieldChar(child, state);
        return;
    case deInstrText:
        DocxReadInstrText(child, state);
        return;
    case dePgNum:
        DocxReadPageNumber(state);
        return;
    case deSym:
        DocxReadSymbol(child, content.Formats.Emitted, state);
        return;
    case deDrawing:
        DocxReadDrawing(child, state);
        return;
    case dePict:
    case deObject:
        // Both readers get the same element, one looking for a picture and the other for a text
        // box.
        DocxReadVmlRunPicture(child, state);
        DocxReadVmlTextBox(child, content, state);
        return;
    default:
        // Anything else goes back to the body dispatcher, which either knows the element or reads
        // its children.
        DocxReadBody(child, content, state);
        return;
    }
}

void ReadRun(TXML *r, TDocxContentState &content, TDocxReadState &state)
{
    TDocxRunFormats &formats = content.Formats;
    // Each run starts again from the paragraph's level, so a run without properties does not
    // inherit those of the run before it.
    formats.Run = formats.ParLevel;
    // The empty node stands for the run's own properties, so just the table's conditional ones are
    // added here.
    if (content.TableDepth == 1)
        ReadRunProps(formats.Run, TXML::EmptyNode(), content, state);
    // Applied before the children because a run without a properties child would otherwise keep
    // writing in the previous run's format.
    DocxApplyContentFormat(content, state);
    for (TXML *child : r->Children)
        ReadRunChild(child, content, state);
}

// A paragraph's properties: its own, its style's, the table's conditional
// ones and the document defaults.
void ReadParagraphProps(TXML *pPr, const TDocxContentState &content, TDocxReadState &state)
{
    TPar &par = *state.Context.Par;
    TParAttrs &attrs = par.Attrs();
    // A paragraph that already has content was left open after a drop cap. Its page-break setting
    // came with the first of the two paragraphs, so it is kept and put back at the end over
    // whatever the second one says.
    const std::optional<int8_t> keptBreak =
        par.Length() > 0 ? std::optional<int8_t>(attrs.PageBreakBefore) : std::nullopt;
    ClearParAttrs(attrs);
    // Cleared for each paragraph, so that KeepsDropCap does not act on the drop cap of an earlier
    // one.
    state.Body.DropCapKind = 0;
    state.Body.DropCap = {0, 0, 0, 0};
    state.ReadingOwnParProps = true;
    DocxReadParProps(attrs, pPr, true, state);
    state.ReadingOwnParProps = false;
    TStyleList &styles = state.Context.Doc.Styles();
    // A negative index, as an unset style has, falls back to style 0.
    const int32_t index = std::max<int32_t>(0, attrs.Style);
    if (index < styles.Count()) {
        const TStyle &style = styles[index];
        // The order of the merges sets the precedence: the paragraph's own values are in place
        // before the style's, the list level's, the table's and the defaults come in.
        MergeParAttrs(attrs, style.ParAttrs);
        const int32_t list = style.ParAttrs.List;
        if (list != kUnsetParAttr && list != kNoHandle &&
            style.ParAttrs.ListLevel != kUnsetParByte && !RefusesStyleList(attrs))
            if (const TAutoList *levels = state.Context.Doc.List(list))
                MergeParAttrs(attrs, levels->Levels[style.ParAttrs.ListLevel].ParFormat);
    }
    if (content.TableDepth == 1) {
        // The paragraph's own conditional flags must be in the state before the styles are asked
        // for, as that call takes them from the state. ReadParagraph restores the former flags.
        DocxMergeCnfStyle(pPr, state);
        const std::vector<TXML *> nodes = DocxConditionalStyles(state);
        for (size_t i = nodes.size(); i-- > 0;) {
            TXML *conditional = TXML::FindChild(nodes[i], "w:pPr");
            if (conditional == TXML::EmptyNode())
                continue;
            // The conditional properties go through a cleared record and a merge instead of being
            // read straight into attrs, which already holds the paragraph's own and its style's
            // values.
            TParAttrs patch;
            ClearParAttrs(patch);
            DocxReadParProps(patch, conditional, false, state);
            MergeParAttrs(attrs, patch);
        }
    }
    MergeParAttrs(attrs, state.Context.DefaultParAttrs);
    // Done after the last merge, so the entries that clear a tab are still present while the tabs
    // of the style, the list and the defaults come in.
    RemoveClearTabs(attrs);
    if (keptBreak)
        attrs.PageBreakBefore = *keptBreak;
}

// The paragraph starts with a code for every attribute that differs from the
// default format.
void StartParagraphFormat(TDocxContentState &content, TDocxReadState &state)
{
    TDocxRunFormats &formats = content.Formats;
    const TStyleList &styles = state.Context.Doc.Styles();
    const int32_t index = std::max<int32_t>(0, state.Context.Par->Attrs().Style);
    if (index < styles.Count())
        formats.ParLevel = styles[index].CharAttrs;
    else
        ClearCharAttrs(formats.ParLevel);
    FillUnsetCharAttrs(formats.ParLevel, state.Context.DefaultCharAttrs);
    // The codes written below are the differences from Emitted, so resetting it to the defaults
    // makes the paragraph state its format without relying on the one before.
    SetDefaultCharAttrs(formats.Emitted);
    formats.Run = formats.ParLevel;
    DocxApplyContentFormat(content, state);
}

// A drop cap needs content to turn into one and a paragraph in plain main text. In a table, note,
// header, footer, inserted story or cell the paragraph ends in the ordinary way with its text in
// place.
bool KeepsDropCap(const TDocxContentState &content, const TDocxReadState &state)
{
    const TDocxBodyState &body = state.Body;
    const TPar &par = *state.Context.Par;
    return (body.DropCapKind == kDropCapDropped || body.DropCapKind == kDropCapInMargin) &&
           par.Length() > 0 && par.Attrs().InTable == 0 && content.TableDepth == 0 &&
           !body.InNote && !body.InHeaderFooter && !DocxInsertingIntoStoryOrCell(state);
}

// The paragraph's text becomes the drop cap; the paragraph stays open for the next one.
void MakeDropCap(TDocxReadState &state)
{
    DropCapRecord record = state.Body.DropCap;
    record.Position = state.Body.DropCapKind;
    LoaderMakeDropCap(record, state.Context);
    TPar &par = *state.Context.Par;
    TCharAttrs defaults;
    SetDefaultCharAttrs(defaults);
    // The next paragraph's text joins this one, and StartParagraphFormat will take the default
    // format as already emitted. These codes make that true.
    AppendCharFormatCodes(par.MutableText(), defaults, nullptr);
}

// Where this is false the section properties are passed over and the paragraph gets an ordinary
// mark. That covers other parts, tables, separate stories and a document that has reached the
// section limit.
bool EndsSection(TXML *sectPr, const TDocxContentState &content, const TDocxReadState &state)
{
    return sectPr != TXML::EmptyNode() && state.CurrentPart == state.MainRoot &&
           !DocxInsertingIntoStoryOrCell(state) && content.TableDepth == 0 &&
           state.Body.Story == nullptr && state.Body.SectionsRead < kMaxDocxSections;
}

void EndSection(TXML *sectPr, TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    // Properties and handle must both be dealt with before the new section is appended, because
    // back() has to be the section that ends here. The new one starts from the defaults and
    // receives the text that follows.
    DocxReadSectionProps(sectPr, state);
    state.Context.Par->AppendCode(icSectionBreak,
                                  static_cast<uint32_t>(doc.Sections().back()->Handle));
    auto next = std::make_unique<TSection>(&doc);
    next->SetDefaults();
    doc.InsertSection(static_cast<int32_t>(doc.Sections().size()), std::move(next));
    ++state.Body.SectionsRead;
}

// The paragraph mark's format, then the mark or the section break.
void EndParagraph(TXML *pPr, TDocxContentState &content, TDocxReadState &state)
{
    // The mark has a format of its own, so the last run's attributes are cleared before the mark's
    // are read.
    ClearCharAttrs(content.Formats.Run);
    ReadRunProps(content.Formats.Run, TXML::FindChild(pPr, "w:rPr"), content, state);
    DocxApplyContentFormat(content, state);
    TXML *sectPr = TXML::FindChild(pPr, "w:sectPr");
    if (EndsSection(sectPr, content, state))
        EndSection(sectPr, state);
    else
        LoaderAppendSpecialChar(scParMark, state.Context);
    // Opened at once, so that what comes next has a paragraph to go to. DocxParagraphBefore relies
    // on the paragraph being read standing last in its story.
    DocxNewParagraph(state);
}

void ReadParagraph(TXML *p, TDocxContentState &content, TDocxReadState &state)
{
    TDocxBodyState &body = state.Body;
    // A paragraph met while another is still being read is skipped with its content.
    if (body.InParagraph)
        return;
    body.InParagraph = true;
    // Reading the properties can change the conditional flags. They are saved here and restored
    // below, so the next paragraph starts from the flags set around it and not from its
    // neighbour's.
    const bool hadCnf = body.HasCnfStyle;
    const AnsiString cnf = body.CnfStyle;
    TXML *pPr = TXML::FindChild(p, "w:pPr");
    ReadParagraphProps(pPr, content, state);
    StartParagraphFormat(content, state);
    for (TXML *child : p->Children)
        if (child != pPr)
            DocxReadBody(child, content, state);
    if (KeepsDropCap(content, state))
        MakeDropCap(state);
    else
        EndParagraph(pPr, content, state);
    body.HasCnfStyle = hadCnf;
    body.CnfStyle = cnf;
    body.InParagraph = false;
}

} // namespace

// Whether a table of contents is open is worked out anew at each call, as fields can begin and end
// between two runs.
void DocxApplyContentFormat(TDocxContentState &content, TDocxReadState &state)
{
    DocxApplyRunFormat(content.Formats, TocFieldOpen(state), state);
}

// Emitted starts at the defaults, the state against which the first codes are written, while Run
// and ParLevel start unset until a paragraph fills them.
void DocxStartContent(TDocxContentState &content)
{
    SetDefaultCharAttrs(content.Formats.Emitted);
    ClearCharAttrs(content.Formats.Run);
    ClearCharAttrs(content.Formats.ParLevel);
}

// The content state is local, so a story read in the middle of another starts at table depth 0 and
// leaves the outer story's formats as they were.
void DocxReadContent(TXML *container, TDocxReadState &state)
{
    TDocxContentState content;
    DocxStartContent(content);
    DocxReadChildren(container, content, state);
}

void DocxReadMainBodyElement(TXML &child, std::span<TXML *const> ancestors, double done,
                             TDocxContentState &content, TDocxReadState &state)
{
    // One child can stand for several elements or for none. They still belong to child, which must
    // outlive the loop.
    for (TXML *element : DocxResolvedElements(child, ancestors))
        DocxReadBody(element, content, state);
    if (state.Context.ShowProgress)
        ReportBodyProgress(state.Context, done);
}

void DocxEndMainBody(const TDocxReadState &state)
{
    if (state.Context.ShowProgress)
        ReportBodyProgress(state.Context, 1.0);
}

void DocxReadChildren(TXML *element, TDocxContentState &content, TDocxReadState &state)
{
    for (TXML *child : element->Children)
        DocxReadBody(child, content, state);
}

// The switch has no notion of where an element may stand: text outside a run is still read, and an
// unknown wrapper is transparent, its children being read as if they stood in its place.
void DocxReadBody(TXML *element, TDocxContentState &content, TDocxReadState &state)
{
    switch (DocxElementIndex(element->Name)) {
    case deBookmarkStart:
        DocxReadBookmarkStart(element, state);
        return;
    case deBookmarkEnd:
        DocxReadBookmarkEnd(element, state);
        return;
    case deFldSimple:
        DocxReadSimpleField(element, content, state);
        return;
    case deHyperlink:
        DocxReadHyperlink(element, content, state);
        return;
    case deP:
        ReadParagraph(element, content, state);
        return;
    case deR:
        ReadRun(element, content, state);
        return;
    case deSectPr:
        // Section properties met here, outside a paragraph's properties, are read without a break
        // and without adding a section.
        DocxReadSectionProps(element, state);
        return;
    case deT:
        ReadText(element, state);
        return;
    case deTbl:
        DocxReadTable(element, content, state);
        return;
    case deTr:
        DocxReadRow(element, content, state);
        return;
    case deTc:
        DocxReadCell(element, content, state);
        return;
    case deRt:
        // A ruby's annotation (furigana) has no place beside its base text, which is kept.
        return;
    default:
        DocxReadChildren(element, content, state);
        return;
    }
}

// The story list holds its paragraphs through owning pointers, so Context.Par stays valid when the
// list grows. Without a story the paragraph goes to the document's main text.
TPar &DocxNewParagraph(TDocxReadState &state)
{
    std::unique_ptr<TPar> par = NewPar(state.Context.Doc);
    if (TDocxParList *story = state.Body.Story) {
        story->push_back(std::move(par));
        state.Context.Par = story->back().get();
    } else
        state.Context.Par = &state.Context.Doc.AppendParagraph(spMain, std::move(par));
    return *state.Context.Par;
}

// The paragraph being read is the last one, so its predecessor is at count - 2: with three
// paragraphs that is index 1, and with one there is none.
TPar *DocxParagraphBefore(const TDocxReadState &state)
{
    if (const TDocxParList *story = state.Body.Story) {
        const size_t n = story->size();
        return n >= 2 ? (*story)[n - 2].get() : nullptr;
    }
    const TDoc &doc = state.Context.Doc;
    const int32_t count = doc.MainCount();
    return count >= 2 ? doc.ParagraphAt(count - 2) : nullptr;
}

// Counts the paragraph being read as well.
int32_t DocxStoryParCount(const TDocxReadState &state)
{
    if (const TDocxParList *story = state.Body.Story)
        return static_cast<int32_t>(story->size());
    return state.Context.Doc.MainCount();
}

bool DocxInsertingIntoStoryOrCell(const TDocxReadState &state)
{
    const TDoc &doc = state.Context.Doc;
    return doc.StateFlag(sfInsertingIntoStory) || doc.StateFlag(sfInsertingIntoCell);
}
