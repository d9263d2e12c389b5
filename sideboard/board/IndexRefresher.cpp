/*
 * Turns the document's index entries into list lines and shows them on the page. A refresh
 * rebuilds the entry list, formats each entry's field code, picks the current line and top row,
 * and passes the result to the list helpers. The top row is kept in the document's board memories
 * between refreshes.
 */
#include "sideboard/board/IndexRefresher.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/TField.h"
#include "embedded/UITextIds.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/CaretNearestItem.h"
#include "sideboard/board/TopIndexMemory.h"

const char16_t kNoIndexEntryLine[] = u"<No index entries in document>";

namespace {

WideString Filled(int32_t textId, const WideString &value)
{
    return platform::Utf8ToWide(FormatUIText(textId, {platform::WideToUtf8(value)}));
}

std::vector<WideString> DescriptionParts(const TXEOptions &xe)
{
    std::vector<WideString> parts;
    if (!xe.EntryType.empty())
        parts.push_back(Filled(kTextId, xe.EntryType));
    if (!xe.CrossReference.empty())
        parts.push_back(Filled(kTextCrossReference, xe.CrossReference));
    else if (!xe.Bookmark.empty())
        parts.push_back(Filled(kTextPageRangeBookmark, xe.Bookmark));
    if (xe.BoldPageNumber && xe.ItalicPageNumber)
        parts.push_back(u"bold & italic");
    else if (xe.BoldPageNumber)
        parts.push_back(u"bold");
    else if (xe.ItalicPageNumber)
        parts.push_back(u"italic");
    return parts;
}

} // namespace

WideString IndexEntryDisplayText(const WideString &code)
{
    TXEOptions xe;
    ParseXECode(code, xe);
    const std::vector<WideString> parts = DescriptionParts(xe);
    if (parts.empty())
        return xe.EntryText;
    // An entry "apple" whose only extra is bold becomes "apple", a line break and "(bold)"; with
    // no extras it stays "apple".
    WideString text = xe.EntryText + u"\r(";
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i > 0 ? u", " : u"") + parts[i];
    return text + u")";
}

void RefreshIndexPage(TDoc &doc, TListPageControls &page)
{
    if (HoverPreviewActive(doc))
        return;
    // The rebuild must come before IndexEntries is read, or the lines would show the entries as
    // they were at the last build.
    BuildIndexEntryList(doc);
    const std::vector<ObjectHandle> &entries = doc.FieldRegistry().IndexEntries();
    if (entries.empty()) {
        ShowEmptyListLine(page, kNoIndexEntryLine);
        return;
    }
    std::vector<TListPageLine> lines;
    for (ObjectHandle entry : entries) {
        const TField *field = doc.Field(entry);
        // A handle without a field still gets a line, with empty text, so line numbers keep
        // matching positions in the entry list.
        lines.push_back({field ? IndexEntryDisplayText(field->CodeText) : WideString(), entry});
    }
    TBoardMemories &memory = BoardMemoriesOf(doc);
    const int32_t current =
        CurrentOrCaretLine(doc, lines, memory.currentIndexEntry, memory.indexTop);
    // The resolved row is stored back, so the next refresh starts from what is shown now.
    memory.indexTop = ResolveTopIndex(memory.indexTop, current, page.VisibleRows());
    ShowListLines(page, lines, current, memory.indexTop);
}
