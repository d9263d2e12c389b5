/*
 * Converts a parsed HTML tree into document paragraphs by recursion: ConvertHtmlElement handles
 * one node and ConvertChildren calls it for the children. An element first settles its structure
 * and paragraph break, then stacks its CSS properties in rising priority (presets, page rules,
 * attributes), applies them, and only then writes text, content and children. The read state
 * shared by all steps carries the current paragraph, the open elements, the property stack, the
 * current list and a pending block break. When an element ends, its properties are dropped and the
 * list around it is put back.
 */
#include "files/html/HtmlConvert.h"

#include "document/SpecialCharKind.h"
#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/html/HtmlCss.h"
#include "files/html/HtmlTree.h"
#include "files/html/HtmlVocabulary.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

bool Is(const THtmlElementState &element, int32_t tag)
{
    return element.Tag() == tag;
}

bool IsList(int32_t tag)
{
    return tag == HtmlTag("ol") || tag == HtmlTag("ul");
}

bool IsCell(int32_t tag)
{
    return tag == HtmlTag("td") || tag == HtmlTag("th");
}

// The element that holds this one; nullptr for the outermost.
const THtmlElementState *Parent(const THtmlReadState &state)
{
    // The last open element is the one being converted, so its parent is the one before it. The
    // element must already be on the open list.
    return state.Open.size() >= 2 ? state.Open[state.Open.size() - 2] : nullptr;
}

int32_t CountAncestors(const THtmlReadState &state, int32_t tag)
{
    // Stops one before the end to leave out the element itself; the open list must not be empty.
    return static_cast<int32_t>(
        std::count_if(state.Open.begin(), state.Open.end() - 1,
                      [tag](const THtmlElementState *open) { return open->Tag() == tag; }));
}

// An li counts only directly under an ol or ul while a list is open, and a list needs at least one
// li child: a ul holding nothing but text is ignored.
bool Ignored(const THtmlElementState &element, THtmlReadState &state)
{
    const int32_t tag = element.Tag();
    if (tag == HtmlTag("li")) {
        const THtmlElementState *parent = Parent(state);
        return state.List == nullptr || parent == nullptr || !IsList(parent->Tag());
    }
    if (IsList(tag))
        return TXML::FindChildByTag(element.Node, HtmlTag("li")) == TXML::EmptyNode();
    return HtmlTableIgnored(element, state);
}

void BeginStructure(THtmlElementState &element, THtmlReadState &state)
{
    if (IsList(element.Tag()))
        BeginHtmlList(element, state);
    else if (Is(element, HtmlTag("table")))
        BeginHtmlTable(element, state);
    else if (IsCell(element.Tag()))
        BeginHtmlCell(state);
}

void StructureTest(THtmlElementState &element, THtmlReadState &state)
{
    if (element.Node->AttachedTree == nullptr || !IsBlockElement(element.Tag()))
        return;
    // Set for ignored elements too: they still break the paragraph, but open no list, table or
    // cell.
    element.Flags |= hfBlock;
    if (Ignored(element, state))
        element.Flags |= hfIgnored;
    else
        BeginStructure(element, state);
}

void ParagraphBreak(THtmlElementState &element, THtmlReadState &state)
{
    // An inline element or text also breaks here when the block before it has ended.
    if (!(element.Flags & hfBlock) && !state.BlockPending)
        return;
    // The break a block's end asked for is made once.
    state.BlockPending = false;
    // Comes before the test for an empty paragraph, so that a row starts even when there is no
    // text to close.
    if (Is(element, HtmlTag("tr")) && !element.Ignored())
        StartHtmlRow(state);
    // An empty paragraph is used again, so several nested blocks that open before any text share
    // one paragraph.
    if (state.Context.Par->Length() == 0)
        return;
    // Inside a list item, only another item or list starts a new paragraph. Other blocks get a
    // line break, since a new paragraph would split the item.
    if (state.List && CountAncestors(state, HtmlTag("li")) > 0) {
        if (Is(element, HtmlTag("li")) || IsList(element.Tag()))
            HtmlEndParagraph(state);
        else {
            LoaderAppendSpecialChar(scLineBreak, state.Context);
            element.Flags |= hfBreakForPar;
        }
    } else
        HtmlEndParagraph(state);
}

void Push(int32_t property, const WideString &value, THtmlReadState &state)
{
    PushCssProperty(property, value, state);
}

WideString Hundredths(int32_t value, std::u16string_view unit)
{
    AnsiString number = std::to_string(value / 100);
    // 150 with unit em gives 1.5em, 105 gives 1.05em and 200 gives 2em. The fraction is not 0
    // here, so removing zeros stops at a digit and does not reach the point.
    if (value % 100) {
        char fraction[4];
        std::snprintf(fraction, sizeof fraction, "%02d", value % 100);
        number += '.' + AnsiString(fraction);
        while (number.back() == '0')
            number.pop_back();
    }
    return WideString(number.begin(), number.end()) + WideString(unit);
}

bool InsideAnotherLink(const THtmlReadState &state)
{
    return CountAncestors(state, HtmlTag("a")) > 0;
}

bool ActiveLink(const THtmlElementState &element, const THtmlReadState &state)
{
    if (!Is(element, HtmlTag("a")) || InsideAnotherLink(state))
        return false;
    const WideString *href = HtmlAttributeValue(element.Node, "href");
    return href && !href->empty();
}

// The options' link format, pushed before the page's rules so that those can override it.
void PushLinkPresets(THtmlReadState &state)
{
    const TCharAttrs link = HyperlinkCharFormat();
    if (link[caUnderline] != 0)
        Push(CssProperty("text-decoration"), u"underline", state);
    // An automatic link colour pushes nothing, so the link then keeps the colour it would have
    // without a preset.
    if (link[caColor] != kAutoColor) {
        const AnsiString hex = ColorToHtmlHex(static_cast<uint32_t>(link[caColor]));
        Push(CssProperty("color"), WideString(hex.begin(), hex.end()), state);
    }
}

// These defaults must be pushed before rules and attributes: OwnCssValue searches from the end, so
// a later push of the same property wins.
void PushPresets(const THtmlElementState &element, THtmlReadState &state)
{
    const int32_t tag = element.Tag();
    if (ActiveLink(element, state))
        PushLinkPresets(state);
    else if (tag == HtmlTag("b") || tag == HtmlTag("strong"))
        Push(CssProperty("font-weight"), u"bold", state);
    else if (tag == HtmlTag("big"))
        Push(CssProperty("font-size"), u"larger", state);
    else if (tag == HtmlTag("small"))
        Push(CssProperty("font-size"), u"smaller", state);
    else if (tag == HtmlTag("code"))
        Push(CssProperty("font-family"), u"monospace", state);
    else if (tag == HtmlTag("em") || tag == HtmlTag("i"))
        Push(CssProperty("font-style"), u"italic", state);
    else if (IsHeadingElement(tag)) {
        const THeadingPreset preset = HeadingPreset(tag);
        Push(CssProperty("font-weight"), u"bold", state);
        Push(CssProperty("font-size"), Hundredths(preset.FontSize, u"em"), state);
        // An ignored heading keeps its font but gets no margin. A Margin of 67 is pushed as 0.67em
        // 0, the zero being for the left and right sides.
        if (!element.Ignored())
            Push(CssProperty("margin"), Hundredths(preset.Margin, u"em 0"), state);
    } else if (tag == HtmlTag("img"))
        Push(CssProperty("text-decoration"), u"none", state);
    else if (tag == HtmlTag("p") || tag == HtmlTag("pre")) {
        if (!element.Ignored())
            Push(CssProperty("margin"), u"1em 0", state);
        if (tag == HtmlTag("pre"))
            Push(CssProperty("font-family"), u"monospace", state);
    } else if (IsCell(tag)) {
        Push(CssProperty("vertical-align"), u"middle", state);
        Push(CssProperty("border-width"), u"3", state);
        if (tag == HtmlTag("th")) {
            Push(CssProperty("font-weight"), u"bold", state);
            Push(CssProperty("text-align"), u"center", state);
        }
    } else if (tag == HtmlTag("u"))
        Push(CssProperty("text-decoration"), u"underline", state);
}

void AddBookmark(const WideString &name, THtmlReadState &state)
{
    TDoc &doc = state.Doc;
    // The first use of a name wins; a second element with the same id adds no bookmark.
    if (name.empty() || doc.StateFlag(sfInsertingIntoHeaderFooter) || BookmarkExists(doc, name))
        return;
    const ObjectHandle field = doc.AddField(NewCodeField(name));
    // The begin and end codes stand side by side, so the bookmark marks a place and covers no
    // text.
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(field));
    state.Context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(field));
}

void PushAttributes(const THtmlElementState &element, THtmlReadState &state)
{
    const TXML *node = element.Node;
    if (node->FirstAttribute < 0)
        return;
    const bool font = Is(element, HtmlTag("font"));
    // Spans are applied only to a cell that counts and while a row is open. StructureTest has
    // begun the cell by now.
    const bool cell = IsCell(element.Tag()) && !element.Ignored() && state.Row;
    // A node's attributes lie side by side in one shared table, with both ends of the index range
    // included; a negative first index means that there are none.
    for (int32_t i = node->FirstAttribute; i <= node->LastAttribute; ++i) {
        const AnsiString &name = TXML::AttributeName(i);
        const WideString &value = TXML::AttributeValue(i);
        if (name == "align")
            Push(CssProperty("text-align"), value, state);
        else if (name == "bgcolor")
            Push(CssProperty("background-color"), value, state);
        else if (font && name == "color")
            Push(CssProperty("color"), value, state);
        else if (font && name == "face")
            Push(CssProperty("font-family"), value, state);
        else if (name == "height")
            Push(CssProperty("height"), value, state);
        else if (name == "width")
            Push(CssProperty("width"), value, state);
        else if (name == "style")
            ParseCssDeclarations(value, state);
        else if (cell && (name == "colspan" || name == "rowspan"))
            ApplyHtmlCellSpan(name, value, state);
        else if (name == "id")
            AddBookmark(value, state);
    }
}

void BeginQuote(THtmlElementState &element, THtmlReadState &state)
{
    // t is the number of quotes around this one, and each depth has its own pair of marks: a q
    // inside a q has t = 1 and uses entries 2 and 3. Marks already set are kept, and missing ones
    // up to this depth are filled with the plain double quote.
    const auto t = static_cast<size_t>(CountAncestors(state, HtmlTag("q")));
    if (!element.Quotes)
        element.Quotes = std::make_unique<std::vector<WideString>>();
    while (element.Quotes->size() < 2 * t + 2)
        element.Quotes->push_back(u"\"");
    HtmlWriteText((*element.Quotes)[2 * t], element, state);
}

void EndQuote(const THtmlElementState &element, THtmlReadState &state)
{
    // The element is still open, so the depth is the same as in BeginQuote, which has made sure
    // that the closing entry exists.
    const auto t = static_cast<size_t>(CountAncestors(state, HtmlTag("q")));
    HtmlWriteText((*element.Quotes)[2 * t + 1], element, state);
}

void BeginLink(THtmlElementState &element, THtmlReadState &state)
{
    // ActiveLink has found a non-empty href before this is called, so the pointer is not null.
    const WideString &href = *HtmlAttributeValue(element.Node, "href");
    // page.htm#top gives the address page.htm and the bookmark top; without a # the whole text is
    // the address.
    const size_t hash = href.find(u'#');
    const WideString address = href.substr(0, hash);
    const WideString bookmark = hash == WideString::npos ? WideString() : href.substr(hash + 1);
    // An href of # alone makes no field. Hyperlink then keeps kNoHandle and EndStructure closes
    // nothing.
    if (address.empty() && bookmark.empty())
        return;
    auto field = NewTypedMarker(ftHyperlink);
    field->CodeText =
        BuildHyperlinkCode(address, bookmark, HtmlAttributeValue(element.Node, "title"));
    // The place is noted before the begin code is appended; EndLink compares with it to see
    // whether the link received any text.
    element.HyperlinkPar = state.Context.Par;
    element.HyperlinkOffset = state.Context.Par->Length();
    element.Hyperlink = state.Doc.AddField(std::move(field));
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(element.Hyperlink));
}

void EndLink(const THtmlElementState &element, THtmlReadState &state)
{
    TPar *par = state.Context.Par;
    // Still at the place BeginLink noted: a space is added so that the link has a character to
    // show.
    if (par == element.HyperlinkPar && par->Length() == element.HyperlinkOffset)
        LoaderAppendChar(u' ', state.Context);
    // Goes into the paragraph that is current now, which is not the one with the begin code when
    // the link contains a paragraph break.
    state.Context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(element.Hyperlink));
}

void ElementContent(THtmlElementState &element, THtmlReadState &state)
{
    const int32_t tag = element.Tag();
    if (ActiveLink(element, state))
        BeginLink(element, state);
    else if (tag == HtmlTag("br")) {
        // The format comes first so that it covers the break as well.
        EmitCharFormat(element, state);
        LoaderAppendSpecialChar(scLineBreak, state.Context);
    } else if (tag == HtmlTag("hr"))
        ConvertHtmlRule(element, state);
    else if (tag == HtmlTag("img"))
        ConvertHtmlPicture(element, state);
    else if ((tag == HtmlTag("table") || IsCell(tag)) && !element.Ignored())
        SetHtmlPreferredWidth(element, state);
}

void EndStructure(THtmlElementState &element, THtmlReadState &state, bool addedNothing)
{
    const int32_t tag = element.Tag();
    // Must stand before the return below, which would leave the link open in an element that is no
    // block.
    if (element.Hyperlink != kNoHandle)
        EndLink(element, state);
    if (element.Ignored() || !(element.Flags & hfBlock))
        return;
    if (tag == HtmlTag("li")) {
        // An empty item has to end its paragraph here. The next ParagraphBreak would use the empty
        // paragraph again, and the item would be lost.
        if (addedNothing)
            HtmlEndParagraph(state);
    } else if (IsList(tag))
        EndHtmlList(element, state);
    else if (tag == HtmlTag("table"))
        EndHtmlTable(element, state);
    else if (IsCell(tag))
        EndHtmlCell(state);
    else if (tag == HtmlTag("tr"))
        EndHtmlTableRow(state);
}

void ConvertChildren(THtmlElementState &element, THtmlReadState &state)
{
    // Measures what the children and a closing quote add; the element's own text was written
    // before. The paragraph itself is compared as well as the count and the length, so a switch to
    // another paragraph is noticed.
    const int32_t pars = state.Doc.ParagraphCount();
    const int32_t length = state.Context.Par->Length();
    const TPar *par = state.Context.Par;
    for (TXML *child : element.Node->Children)
        ConvertHtmlElement(child, state);
    if (Is(element, HtmlTag("q")))
        EndQuote(element, state);
    const bool addedNothing = pars == state.Doc.ParagraphCount() && par == state.Context.Par &&
                              length == state.Context.Par->Length();
    // The format is written even without content, so that an empty paragraph or cell takes the
    // look of its element.
    if (addedNothing)
        EmitCharFormat(element, state);
    EndStructure(element, state, addedNothing);
}

// Keeps the element on the open list for the time of its conversion.
class OpenElement
{
public:
    // The list holds a pointer to a local of ConvertHtmlElement. The destructor removes it on
    // leaving that call, by an exception too, so no pointer outlives its element.
    OpenElement(THtmlElementState &element, THtmlReadState &state) : state_(state)
    {
        state_.Open.push_back(&element);
    }
    ~OpenElement() { state_.Open.pop_back(); }
    OpenElement(const OpenElement &) = delete;
    OpenElement &operator=(const OpenElement &) = delete;

private:
    THtmlReadState &state_;
};

} // namespace

void ConvertHtmlElement(TXML *node, THtmlReadState &state)
{
    // Returns before anything is touched, so a block break that is still pending is kept for the
    // next real node.
    if (node->Tag == HtmlTag("script") || (node->Tag == kHtmlTextNode && node->Text.empty()))
        return;
    THtmlElementState element;
    element.Node = node;
    element.State = &state;
    // The node's properties are the slots from UserWord1 to UserWord2, both included. With 7 on
    // the stack and three pushed they are 7 and 9; with none pushed they are 7 and 6, an empty
    // range.
    const int32_t firstOwn = state.PropertyCount;
    node->UserWord1 = firstOwn;
    // Saved before StructureTest, which may open a new list.
    element.SavedList = state.List;
    element.SavedListHandle = state.ListHandle;
    OpenElement open(element, state);
    StructureTest(element, state);
    ParagraphBreak(element, state);
    PushPresets(element, state);
    MatchCssRules(node, state);
    PushAttributes(element, state);
    // Set once the last property is pushed and before any is applied, because OwnCssValue reads
    // this range.
    node->UserWord2 = state.PropertyCount - 1;
    ApplyCssProperties(element, state);
    if ((Is(element, HtmlTag("li")) || IsList(element.Tag())) && !element.Ignored())
        ApplyHtmlListStyle(element, state);
    if (Is(element, HtmlTag("q")))
        BeginQuote(element, state);
    HtmlWriteText(node->Text, element, state);
    ElementContent(element, state);
    ConvertChildren(element, state);
    // Only after ConvertChildren, whose last step closes the element's own list through the state.
    state.List = element.SavedList;
    state.ListHandle = element.SavedListHandle;
    // The next sibling's properties take over these slots, so OwnCssValue gives right answers for
    // an element only until here.
    state.PropertyCount = firstOwn;
    // A block's end asks for a break before whatever follows it; body leaves the flag as its
    // contents set it.
    if (!Is(element, HtmlTag("body")))
        state.BlockPending = (element.Flags & hfBlock) != 0;
}

const WideString *OwnCssValue(const THtmlElementState &element, int32_t property)
{
    const THtmlReadState &state = *element.State;
    // Searched from the last push backwards: with a preset margin of 1em 0 and a page rule of 0,
    // the rule's value is found. The result points into the property stack and must be used before
    // its slot is filled again.
    for (int32_t i = element.Node->UserWord2; i >= element.Node->UserWord1 && i >= 0; --i)
        if (state.Properties[static_cast<size_t>(i)].first == property)
            return &state.Properties[static_cast<size_t>(i)].second;
    return nullptr;
}

void HtmlEndParagraph(THtmlReadState &state)
{
    TLoadContext &context = state.Context;
    const char16_t last = context.Par->LastChar();
    // A cell end or row end character already closes its paragraph, so no paragraph mark is added
    // after it.
    if (last != kCellEndChar && last != kRowEndChar)
        LoaderAppendSpecialChar(scParMark, context);
    std::unique_ptr<TPar> par = NewPar(state.Doc);
    SetDefaultParAttrs(par->Attrs());
    // The new paragraph belongs to the table exactly while a row is open, so state.Row must be up
    // to date before the call.
    par->Attrs().InTable = state.Row != nullptr;
    // The current paragraph changes here; callers must read it again from the context and not go
    // on with an older pointer.
    context.Par = &state.Doc.AppendParagraph(spMain, std::move(par));
}

void HtmlWriteText(std::u16string_view text, const THtmlElementState &element,
                   THtmlReadState &state)
{
    if (text.empty())
        return;
    EmitCharFormat(element, state);
    // Ordinary characters are gathered into runs and appended together. For ab, a carriage return
    // and cd, the run ab is written, the paragraph ends, and cd follows in the new one.
    size_t run = 0;
    auto flush = [&](size_t end) {
        if (end > run)
            LoaderAppendText(text.substr(run, end - run), state.Context);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A zero character gets kind 0 and is dropped: it ends the run but writes nothing.
        const int kind = c == u'\r' || c == 0 ? 0 : SpecialCharKind(c);
        if (c != u'\r' && c != 0 && kind == 0)
            continue;
        flush(i);
        run = i + 1;
        if (c == u'\r') {
            HtmlEndParagraph(state);
            // The new paragraph has no formatting codes yet, so the element's format is given
            // again for the rest of the text.
            EmitCharFormat(element, state);
        } else if (kind != 0)
            LoaderAppendSpecialChar(static_cast<uint8_t>(kind), state.Context);
    }
    // Writes the run after the last special character, which nothing in the loop has flushed.
    flush(text.size());
}
