/*
 * Turns a tree of ODT elements into paragraphs of text with inline codes. OdtWalk hands the
 * children of an element to ReadChild, which chooses a reader by keyword, and many readers call
 * OdtWalk again for their own content. They share one TOdtReadState: Context.Par is the paragraph
 * being appended to, and StoryPars tells whether it belongs to the main text or to a separate
 * list. CurrentFormat lies over ParFormat, and WrittenFormat records what the codes so far have
 * set, so a new format reaches the text when OdtWriteCharFormat is called.
 */
#include "wordformats/odt/OdtBody.h"

#include "document/SpecialCharKind.h"
#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/fields/HyperlinkOperations.h"
#include "files/ReaderToolkit.h"
#include "foundation/TTabManager.h"
#include "wordformats/odt/OdtFields.h"
#include "wordformats/odt/OdtFrames.h"
#include "wordformats/odt/OdtKeywords.h"
#include "wordformats/odt/OdtLists.h"
#include "wordformats/odt/OdtNotes.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtSections.h"
#include "wordformats/odt/OdtSpaceScan.h"
#include "wordformats/odt/OdtStyles.h"
#include "wordformats/odt/OdtTables.h"
#include "wordformats/odt/OdtValues.h"

namespace {

// The spaces a text:s element stands for.
int32_t SpaceCount(const TXML *element)
{
    AnsiString count;
    if (!TXML::GetAttribute(element, "text:c", count))
        return 1;
    return OdtSpaceCountValue(count);
}

void ReadSpaces(const TXML *element, TOdtReadState &state)
{
    const int32_t n = SpaceCount(element);
    OdtAppendText(WideString(static_cast<size_t>(n), u' '), state);
}

void ReadSpan(TXML *element, TOdtReadState &state)
{
    // Without a style the children are read in the surrounding format, and no codes are written
    // for the span.
    const TOdtStyleInfo *style = OdtFindTextStyle(OdtAttribute(element, "text:style-name"), state);
    if (!style) {
        OdtWalk(element, state);
        return;
    }
    const TCharAttrs savedPar = state.ParFormat;
    const TCharAttrs savedCurrent = state.CurrentFormat;
    // Sizes are resolved in a copy, since the same style can be used again over another base size.
    TCharAttrs patch = style->OwnChar;
    // A relative size is taken of the size in force where the span applies it.
    const int32_t base = state.CurrentFormat[caSize] != kUnsetCharAttr ? state.CurrentFormat[caSize]
                                                                       : state.ParFormat[caSize];
    patch[caSize] = OdtResolveSize(patch[caSize], base);
    if (OdtIsRelativeSize(patch[caSize]))
        patch[caSize] = kUnsetCharAttr;
    OverlayCharAttrs(state.CurrentFormat, patch);
    OdtWriteCharFormat(state);
    OdtWalk(element, state);
    // WrittenFormat is not put back, because the codes of the span are already in the text. If the
    // span wrote 1 for an attribute that is 0 in ParFormat and unset in CurrentFormat, the next
    // call writes a code with 0.
    state.ParFormat = savedPar;
    state.CurrentFormat = savedCurrent;
    OdtWriteCharFormat(state);
}

// A tab can stand in the text as a special-character code or as a plain character in a run. Bytes
// is halved to get the length in UTF-16 units.
bool HasTab(const TPar &par)
{
    const TMemory &text = par.Text();
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        if (item.IsCode
                ? (item.Code == icSpecialChar && item.Value == scTab)
                : std::u16string_view(reinterpret_cast<const char16_t *>(text.Data() + item.Pos),
                                      static_cast<size_t>(item.Bytes / 2))
                          .find(u'\t') != std::u16string_view::npos)
            return true;
    }
    return false;
}

// A justified line ended by a break would be stretched; a tab before the break keeps it
// as it is.
void ReadLineBreak(TOdtReadState &state)
{
    const TPar &par = *state.Context.Par;
    if (par.Attrs().Alignment == 3 && par.Attrs().TabTable <= 0 && !HasTab(par))
        OdtAppendSpecial(scTab, state);
    OdtAppendSpecial(scLineBreak, state);
}

void ReadHyperlink(TXML *element, TOdtReadState &state)
{
    WideString href;
    if (!TXML::GetAttributeWide(element, "xlink:href", href)) {
        OdtWalk(element, state);
        return;
    }
    // Splits at the first hash sign: "a.odt#part" gives the address "a.odt" and the location
    // "part", and "#part" gives an empty address. Without a hash sign, find returns npos and
    // substr takes the whole string as the address.
    const size_t hash = href.find(u'#');
    const WideString address = href.substr(0, hash);
    const WideString location = hash == WideString::npos ? WideString() : href.substr(hash + 1);
    auto link = NewTypedMarker(ftHyperlink);
    link->CodeText = BuildHyperlinkCode(address, location, nullptr);
    const ObjectHandle field = state.Doc.AddField(std::move(link));
    // Kept for OdtLinkOutlineTargets, which compares this level with the outline levels of
    // paragraphs.
    state.LinkTocLevels[field] = state.TocLevel;
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(field));
    const TCharAttrs savedPar = state.ParFormat;
    const TCharAttrs savedCurrent = state.CurrentFormat;
    if (!state.InToc)
        OverlayCharAttrs(state.CurrentFormat, HyperlinkCharFormat());
    OdtWriteCharFormat(state);
    // A link whose walk adds no text gets one space. The paragraph is compared as well as the
    // length, since the length of another paragraph says nothing about this one.
    const TPar *par = state.Context.Par;
    const int32_t length = par->Length();
    OdtWalk(element, state);
    if (state.Context.Par == par && par->Length() == length)
        OdtAppendText(u" ", state);
    state.ParFormat = savedPar;
    state.CurrentFormat = savedCurrent;
    OdtWriteCharFormat(state);
    state.Context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(field));
}

bool ParHasField(const TPar &par, ObjectHandle field)
{
    const TMemory &text = par.Text();
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);)
        if (item.IsCode && item.Code == icFieldBegin && item.Value == static_cast<uint32_t>(field))
            return true;
    return false;
}

// text:bookmark writes both codes at once, while text:bookmark-start leaves its handle in
// OpenFields until a text:bookmark-end of the same name takes it out.
void ReadBookmark(TXML *element, int32_t keyword, TOdtReadState &state)
{
    if (state.Story == osHeaderFooter)
        return;
    WideString name;
    if (!TXML::GetAttributeWide(element, "text:name", name))
        return;
    TLoadContext &context = state.Context;
    if (keyword == OdtKeyword("text:bookmark-end")) {
        auto &open = context.OpenFields;
        // Searched from the newest, so of two open bookmarks with one name the later one is closed
        // first.
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            const TField *field = state.Doc.Field(*it);
            if (field->Kind != fkBookmark || field->CodeText != name)
                continue;
            const int32_t index = OdtParCount(state) - 1;
            // An end that comes before any text of a new paragraph goes to the one before, unless
            // the bookmark began here. With three paragraphs, the third still empty and the
            // bookmark begun in the first, index is 2 and the end code goes to the paragraph at 1.
            TPar &par = context.Par->Length() > 0 || ParHasField(*context.Par, *it) || index == 0
                            ? *context.Par
                            : OdtParAt(index - 1, state);
            par.AppendCode(icFieldEnd, static_cast<uint32_t>(*it));
            // base() of a reverse iterator points one element past the one it denotes, so the next
            // iterator's base() is the entry to erase. The erase invalidates the iterators, hence
            // the return.
            open.erase(std::next(it).base());
            return;
        }
        return;
    }
    const ObjectHandle field = state.Doc.AddField(NewCodeField(name));
    context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(field));
    if (keyword == OdtKeyword("text:bookmark"))
        context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(field));
    else
        context.OpenFields.push_back(field);
}

void ReadListHeader(TXML *element, TOdtReadState &state)
{
    const bool saved = state.ListHeader;
    state.ListHeader = true;
    OdtWalk(element, state);
    state.ListHeader = saved;
}

void ReadChild(TXML *child, TOdtReadState &state)
{
    const int32_t keyword = OdtKeywordIndex(child->Name);
    switch (keyword) {
    case OdtKeyword("content:qmr"):
        // Meta data has no text of its own; only its elements are read.
        if (!state.ReadingMeta)
            OdtAppendText(child->Text, state);
        break;
    case OdtKeyword("text:p"):
    case OdtKeyword("text:h"):
        OdtReadParagraph(child, state);
        break;
    case OdtKeyword("text:span"):
        ReadSpan(child, state);
        break;
    case OdtKeyword("text:a"):
    case OdtKeyword("draw:a"):
        ReadHyperlink(child, state);
        break;
    case OdtKeyword("text:s"):
        ReadSpaces(child, state);
        break;
    case OdtKeyword("text:tab"):
        OdtAppendSpecial(scTab, state);
        break;
    case OdtKeyword("text:line-break"):
        ReadLineBreak(state);
        break;
    case OdtKeyword("text:list"):
        OdtReadList(child, state);
        break;
    case OdtKeyword("text:list-item"):
        OdtReadListItem(child, state);
        break;
    case OdtKeyword("text:list-header"):
        ReadListHeader(child, state);
        break;
    case OdtKeyword("text:note"):
        OdtReadNote(child, state);
        break;
    case OdtKeyword("text:bookmark"):
    case OdtKeyword("text:bookmark-start"):
    case OdtKeyword("text:bookmark-end"):
        ReadBookmark(child, keyword, state);
        break;
    case OdtKeyword("draw:frame"):
        OdtReadFrame(child, state);
        break;
    case OdtKeyword("text:section"):
        OdtReadSection(child, state);
        break;
    case OdtKeyword("table:table"):
        OdtReadTable(child, state);
        break;
    // The parts of a table read as paragraphs.
    case OdtKeyword("table:table-row"):
    case OdtKeyword("table:table-cell"):
    case OdtKeyword("table:table-column"):
    case OdtKeyword("table:table-header-rows"):
    // These have no reader of their own: a field such as text:user-defined leaves its shown text
    // in the paragraph but no field codes.
    case OdtKeyword("draw:g"):
    case OdtKeyword("text:index-body"):
    case OdtKeyword("text:index-title"):
    case OdtKeyword("text:note-ref"):
    case OdtKeyword("text:bookmark-ref"):
    case OdtKeyword("text:reference-ref"):
    case OdtKeyword("text:sequence"):
    case OdtKeyword("text:sequence-ref"):
    case OdtKeyword("text:numbered-paragraph"):
    case OdtKeyword("text:author-name"):
    case OdtKeyword("text:author-initials"):
    case OdtKeyword("text:bibliography-mark"):
    case OdtKeyword("text:conditional-text"):
    case OdtKeyword("text:drop-down"):
    case OdtKeyword("text:editing-cycles"):
    case OdtKeyword("text:editing-duration"):
    case OdtKeyword("text:image-count"):
    case OdtKeyword("text:object-count"):
    case OdtKeyword("text:page-continuation"):
    case OdtKeyword("text:paragraph-count"):
    case OdtKeyword("text:printed-by"):
    case OdtKeyword("text:table-count"):
    case OdtKeyword("text:table-index"):
    case OdtKeyword("text:template-name"):
    case OdtKeyword("text:text-input"):
    case OdtKeyword("text:user-defined"):
    case OdtKeyword("text:user-field-get"):
    case OdtKeyword("text:sender-city"):
    case OdtKeyword("text:sender-company"):
    case OdtKeyword("text:sender-country"):
    case OdtKeyword("text:sender-email"):
    case OdtKeyword("text:sender-fax"):
    case OdtKeyword("text:sender-firstname"):
    case OdtKeyword("text:sender-initials"):
    case OdtKeyword("text:sender-lastname"):
    case OdtKeyword("text:sender-phone-private"):
    case OdtKeyword("text:sender-phone-work"):
    case OdtKeyword("text:sender-position"):
    case OdtKeyword("text:sender-postal-code"):
    case OdtKeyword("text:sender-state-or-province"):
    case OdtKeyword("text:sender-street"):
    case OdtKeyword("text:sender-title"):
        OdtWalk(child, state);
        break;
    case 0:
        // Shown text of variables and expressions, and the other generated indexes, whose
        // bodies the walk reads like the table of contents'.
        if (OdtReadsUnlistedElement(child->Name))
            OdtWalk(child, state);
        break;
    default:
        OdtReadFieldOrMeta(child, keyword, state);
        break;
    }
}

} // namespace

void OdtWalk(TXML *element, TOdtReadState &state)
{
    // Bounds the recursion of OdtWalk through ReadChild and the element readers, so a very deep
    // document ends in an exception instead of using up the call stack.
    if (++state.WalkDepth > kMaxOdtWalkDepth)
        throw OdtLimitBroken("ODT elements nested too deeply");
    for (size_t i = 0; i < element->Children.size(); ++i)
        ReadChild(element->Children[i], state);
    --state.WalkDepth;
}

// The value in CurrentFormat wins over ParFormat, and a code is appended only where the result is
// set and differs from WrittenFormat. With 24 in ParFormat, unset in CurrentFormat and 20 in
// WrittenFormat, a code with 24 is written; a second call writes nothing.
void OdtWriteCharFormat(TOdtReadState &state)
{
    TPar &par = *state.Context.Par;
    for (int i = kCharAttrCount - 1; i >= 0; --i) {
        int32_t value = state.CurrentFormat[i];
        if (value == kUnsetCharAttr)
            value = state.ParFormat[i];
        if (value == state.WrittenFormat[i] || value == kUnsetCharAttr)
            continue;
        // The attribute's index serves as the number of its inline code, so the two numberings
        // have to stay the same.
        par.AppendCode(static_cast<uint8_t>(i), static_cast<uint32_t>(value));
        state.WrittenFormat[i] = value;
    }
}

// Splits the text at characters that have a special kind and appends those as codes. With "ab",
// one such character and "cd", the first run and the code are appended, start becomes 3, and "cd"
// follows after the loop.
void OdtAppendText(std::u16string_view text, TOdtReadState &state)
{
    state.Spend(static_cast<int64_t>(text.size()));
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
}

void OdtAppendSpecial(uint8_t kind, TOdtReadState &state)
{
    state.Spend(1);
    LoaderAppendSpecialChar(kind, state.Context);
}

int32_t OdtParCount(const TOdtReadState &state)
{
    return state.StoryPars ? static_cast<int32_t>(state.StoryPars->size()) : state.Doc.MainCount();
}

TPar &OdtParAt(int32_t index, const TOdtReadState &state)
{
    return state.StoryPars ? *(*state.StoryPars)[static_cast<size_t>(index)]
                           : *state.Doc.ParagraphAt(index);
}

// The mark has to come first, because starting the next paragraph moves Context.Par away from the
// one being ended.
void OdtEndParagraph(TOdtReadState &state)
{
    OdtAppendSpecial(scParMark, state);
    OdtStartNextParagraph(state);
}

// The story list or the document owns the paragraph; Context.Par only points to it. Growth of the
// list moves the owning pointers but not the paragraphs.
void OdtStartNextParagraph(TOdtReadState &state)
{
    auto par = NewPar(state.Doc);
    if (state.StoryPars) {
        state.StoryPars->push_back(std::move(par));
        state.Context.Par = state.StoryPars->back().get();
    } else
        state.Context.Par = &state.Doc.AppendParagraph(spMain, std::move(par));
}

void OdtMakeSectionBreak(TPar &par, ObjectHandle section)
{
    TMemory &text = par.MutableText();
    // Any special character at the end is accepted, not just a paragraph mark. A text that already
    // ends with a section break is left alone.
    if (IsCodeBefore(text, text.Size()) &&
        CodeAt(text, text.Size() - kInlineCodeSize) == icSpecialChar) {
        text.SetSize(text.Size() - kInlineCodeSize);
        AppendInlineCode(text, icSectionBreak, static_cast<uint32_t>(section));
    }
}

bool OdtEndsWithSectionBreak(const TPar &par)
{
    const TMemory &text = par.Text();
    return IsCodeBefore(text, text.Size()) &&
           CodeAt(text, text.Size() - kInlineCodeSize) == icSectionBreak;
}

// WrittenFormat is saved here, unlike in ReadSpan, since it describes codes already written and a
// nested read may write to another paragraph.
OdtFormatScope::OdtFormatScope(TOdtReadState &state)
    : state_(state), par_(state.ParFormat), current_(state.CurrentFormat),
      written_(state.WrittenFormat)
{
}

OdtFormatScope::~OdtFormatScope()
{
    state_.ParFormat = par_;
    state_.CurrentFormat = current_;
    state_.WrittenFormat = written_;
}

// Starts the story with one empty paragraph, so that Context.Par is valid from the first append.
// The state then points into Pars, so the scope has to outlive the read of the story.
OdtStoryScope::OdtStoryScope(TOdtReadState &state, uint8_t story)
    : state_(state), savedPar_(state.Context.Par), savedStory_(state.Story),
      savedInside_(state.InsideParagraph), savedTableDepth_(state.TableDepth),
      savedList_(state.StoryPars)
{
    state.InsideParagraph = false;
    state.TableDepth = 0;
    state.Story = story;
    Pars.push_back(NewPar(state.Doc));
    state.Context.Par = Pars.back().get();
    state.StoryPars = &Pars;
}

// Pars is destroyed after this body, so the state no longer points to the story's paragraphs when
// they are freed.
OdtStoryScope::~OdtStoryScope()
{
    state_.Context.Par = savedPar_;
    state_.Story = savedStory_;
    state_.InsideParagraph = savedInside_;
    state_.TableDepth = savedTableDepth_;
    state_.StoryPars = savedList_;
}
