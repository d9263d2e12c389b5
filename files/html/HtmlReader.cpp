/*
 * Turns clipboard HTML into document content in one pass over the whole input. ReadHtml gathers
 * the bytes and splits them at the header's start offset; Convert then parses the tree, normalizes
 * its white space, sets the base format and page area, imports styles, reads style sheets and
 * converts the body. These steps share one THtmlReadState, and the conversion comes last because
 * it builds on what the others put there. Input without a usable offset adds nothing and still
 * counts as success.
 */
#include "files/html/HtmlReader.h"

#include "document/TSection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleManager.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/html/HtmlConvert.h"
#include "files/html/HtmlCss.h"
#include "files/html/HtmlTree.h"
#include "files/html/HtmlVocabulary.h"
#include "platform/Unicode.h"

#include <charconv>
#include <string_view>

namespace {

// Lies past the end of any input under 2 GB, so ReadHtml treats an unreadable offset as nothing to
// read.
constexpr int32_t kUnparsedOffset = 0x7FFFFFFF;

// The whole input: a memory block is in the buffer already, a file is read to its end.
std::string_view WholeInput(TLoadContext &context, std::string &storage)
{
    // No copy is made here: the view points into the context's buffer. Otherwise it points into
    // storage, which must outlive it.
    if (context.SourceExhausted)
        return {reinterpret_cast<const char *>(context.ReadPos),
                static_cast<size_t>(context.End - context.ReadPos)};
    while (true) {
        // Each round takes the unread bytes before it tests for the end, so the last block is not
        // lost. Moving ReadPos on marks them as consumed before the next fill.
        storage.append(reinterpret_cast<const char *>(context.ReadPos),
                       static_cast<size_t>(context.End - context.ReadPos));
        context.ReadPos = context.End;
        if (context.SourceExhausted)
            return storage;
        LoaderFillBuffer(context);
    }
}

// The value of a header line "name:value"; empty when the header has none.
std::string_view HeaderValue(std::string_view header, std::string_view name)
{
    // The name must include its colon. The value runs to the line end or the end of the header, so
    // "SourceURL:abc" gives "abc".
    const size_t at = header.find(name);
    if (at == std::string_view::npos)
        return {};
    const size_t start = at + name.size();
    const size_t end = header.find_first_of("\r\n", start);
    return header.substr(start,
                         end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The offset after "StartHTML:"; none when the header has no StartHTML.
std::optional<int64_t> StartOffset(std::string_view input)
{
    static constexpr std::string_view key = "StartHTML:";
    const size_t at = input.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char *digits = input.data() + at + key.size();
    const char *end = input.data() + input.size();
    const char *stop = digits;
    while (stop < end && *stop >= '0' && *stop <= '9')
        ++stop;
    int64_t offset = 0;
    // "StartHTML:0000000105" gives 105. A value without leading digits, such as -1, or one too
    // large for 64 bits gives the offset that lies past the input.
    if (stop == digits || std::from_chars(digits, stop, offset).ec != std::errc())
        return kUnparsedOffset;
    return offset;
}

// Font and language come from the selection start or caret of the target, but the size comes from
// its first style, so pasting into large text does not enlarge the page. Attributes that are unset
// there keep their defaults.
void TakeTargetFormat(THtmlReadState &state, TDoc *target)
{
    SetDefaultCharAttrs(state.BaseFormat);
    if (target) {
        TCharAttrs format = target->SelectionCharFormat;
        if (HasSelection(*target))
            GetCharFormatAt(*target, SelectionStartOrCaret(*target), format);
        for (TCharAttr attr : {caFont, caLanguage})
            if (format[attr] != kUnsetCharAttr)
                state.BaseFormat[attr] = format[attr];
        if (target->Styles().Count() > 0) {
            TCharAttrs style{};
            ResolveStyleFormat(target->Styles()[0], &style, nullptr, 0);
            if (style[caSize] != kUnsetCharAttr)
                state.BaseFontSize = style[caSize];
        }
        if (!target->Sections().empty()) {
            const TPageSetup &page = target->Sections().front()->PageSetup;
            // A page 12240 wide with margins of 1440 leaves 9360. The minimum of 1 covers margins
            // that use up the whole page.
            state.AreaWidth = std::max(page.PageWidth - page.LeftMargin - page.RightMargin, 1);
            state.AreaHeight = std::max(page.PageHeight - page.TopMargin - page.BottomMargin, 1);
        }
    } else if (state.BaseFormat[caSize] != kUnsetCharAttr)
        state.BaseFontSize = state.BaseFormat[caSize];
    state.BaseFormat[caSize] = state.BaseFontSize;
}

// Normal and the heading styles of the program's style set, so that headings find theirs.
void ImportStyles(TDoc &doc)
{
    const TStyleList &source = StyleManager().DefaultList();
    TImportStylesInfo info;
    info.Options = isReplaceSameName;
    info.Source = &source;
    info.Queue.push_back(0);
    for (int32_t i = source.Count() - 1; i >= 0; --i)
        if (source[i].IsHeading())
            info.Queue.push_back(i);
    doc.Styles().ImportStyles(info, {}, false);
}

void ReadStyleSheets(THtmlReadState &state)
{
    // A missing element comes back as the shared empty node, not as null, so the lookups can be
    // chained without checks.
    TXML *html = TXML::FindChildByTag(state.Root, HtmlTag("html"));
    TXML *head = TXML::FindChildByTag(html, HtmlTag("head"));
    for (TXML *child : head->Children)
        if (child->Tag == HtmlTag("style"))
            for (TXML *text : child->Children)
                if (text->Tag == kHtmlTextNode)
                    ParseCssStyleSheet(text->Text, state);
}

TXML *Body(THtmlReadState &state)
{
    TXML *html = TXML::FindChildByTag(state.Root, HtmlTag("html"));
    TXML *body = TXML::FindChildByTag(html, HtmlTag("body"));
    if (body != TXML::EmptyNode())
        return body;
    // A fragment without a body is converted from the root, which takes the body's tag so that it
    // is handled as one.
    state.Root->Tag = HtmlTag("body");
    return state.Root;
}

// The tree and the shared attribute lists go back however the read ends.
class TreeScope
{
public:
    TreeScope() { TXML::BeginAttributes(); }
    ~TreeScope()
    {
        // The nodes go first, while the attribute lists they use still exist. Copying is ruled out
        // because two scopes would release the same tree.
        TXML::ReleaseNode(root);
        TXML::EndAttributes();
    }
    TreeScope(const TreeScope &) = delete;
    TreeScope &operator=(const TreeScope &) = delete;
    TXML *root = nullptr;
};

void Convert(std::string_view html, std::string_view header, TLoadContext &context)
{
    THtmlReadState state(context);
    state.SourceUrl = platform::Utf8ToWide(HeaderValue(header, "SourceURL:"));
    TreeScope tree;
    tree.root = state.Root = ParseHtmlTree(html, state.Tags);
    NormalizeHtmlWhiteSpace(state.Root);
    TakeTargetFormat(state, context.Options.PasteTarget);
    ImportStyles(state.Doc);
    ReadStyleSheets(state);
    ConvertHtmlElement(Body(state), state);
    // Closes the last paragraph when a block end is still waiting and there is content to close.
    if (state.BlockPending && context.Par->Length() > 0)
        HtmlEndParagraph(state);
}

} // namespace

bool ReadHtml(TLoadContext &context)
{
    if (context.Doc.StateFlag(sfPropertiesOnly))
        return true;
    std::string storage;
    const std::string_view input = WholeInput(context, storage);
    const std::optional<int64_t> start = StartOffset(input);
    if (!start || *start >= static_cast<int64_t>(input.size()))
        return true;
    const auto offset = static_cast<size_t>(*start);
    // The header is cut off at the offset, so a "SourceURL:" in the page text is not mistaken for
    // the header line.
    Convert(input.substr(offset), input.substr(0, offset), context);
    return true;
}
