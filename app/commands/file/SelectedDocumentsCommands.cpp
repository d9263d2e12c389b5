/*
 * Takes the documents selected together either into one new document or into one statistics box.
 * Combining goes through RTF in memory: each document is written out and pasted at the end of the
 * new one, then the links between them are redirected and the undo entries dropped. Counting runs
 * document by document and sums the results, and the box text adds file sizes and formats.
 */
#include "app/commands/file/SelectedDocumentsCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/dialogs/StatisticsBox.h"
#include "document/DocumentStatistics.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/UndoRedo.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteServices.h"
#include "embedded/UITextIds.h"
#include "files/SavingDriver.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ProgramEvents.h"
#include "foundation/TMemory.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/StringCompare.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/files/FormatNames.h"
#include "services/templates/Templates.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kStatisticsEvent = 2160;
constexpr std::u16string_view kFileScheme = u"file://";

// The whole document as RTF, written as a copy: its name, format and modified mark stay.
bool SaveIntoMemory(TDoc &doc, TMemory &rtf)
{
    return GetPasteLoaders().WriteRtf(doc, MainTextRange(doc), 0, rtf);
}

void AppendRtf(TDoc &doc, const TMemory &rtf)
{
    const int32_t last = doc.MainCount() - 1;
    // The caret goes one before the length of the last paragraph, and to 0 when the length is 0: a
    // length of 12 gives offset 11.
    doc.Caret = {last, std::max(0, doc.ParagraphAt(last)->Length() - 1), 0, 0};
    ResetFragment(doc.Selection());
    PasteRtf(doc, rtf, kPasteIgnoreSelection);
}

// A relative link target is read from the first document's folder, as the links of the
// documents were written beside it; the process's own folder is not changed for that.
bool LinksToOneOf(WideString address, const WideString &folder, const std::vector<TDoc *> &docs)
{
    if (platform::StartsWithIgnoreCase(address, kFileScheme))
        address.erase(0, kFileScheme.size());
    // An empty address names no file, so a link that has just a bookmark is left as it is.
    if (address.empty())
        return false;
    // An address that does not start with the delimiter is relative and gets the folder in front;
    // the folder is joined as it stands, so it has to end in a delimiter.
    if (address[0] != kPathDelimiter)
        address = folder + address;
    const WideString target = ExpandToLongPath(address);
    return std::any_of(docs.begin(), docs.end(), [&target](const TDoc *doc) {
        return platform::EqualIgnoreCase(doc->Path(), target);
    });
}

// The combined documents are one now: a link from one to a bookmark of another leads to
// that bookmark in the same document.
void PointLinksAtOwnBookmarks(TDoc &combined, const std::vector<TDoc *> &docs)
{
    // The call to front needs at least one document, which CombineDocuments has checked by now.
    const WideString folder = ExtractFilePath(docs.front()->Path());
    for (ObjectHandle handle : combined.FieldRegistry().Fields()) {
        TField *field = combined.Field(handle);
        if (!field || field->Kind != fkCode || field->Type != ftHyperlink)
            continue;
        WideString address;
        WideString bookmark;
        WideString tooltip;
        ParseHyperlinkCode(field->CodeText, address, bookmark, &tooltip);
        // Both conditions are needed: a link to one of the documents as a whole, without a
        // bookmark, keeps its address. The rebuilt code drops the address and passes the tooltip
        // on where there was one.
        if (!bookmark.empty() && LinksToOneOf(address, folder, docs))
            field->CodeText =
                BuildHyperlinkCode(u"", bookmark, tooltip.empty() ? nullptr : &tooltip);
    }
}

// A new or restored document has no file of its own to measure.
int64_t FileSizeOf(const TDoc &doc)
{
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (doc.StateFlag(sfNeverSaved) || (dispatcher && dispatcher->IsRestored(doc)))
        return 0;
    // A negative result counts as 0, so it cannot lower the sum of the sizes.
    return std::max<int64_t>(StoredFileSize(doc), 0);
}

// The whole text is counted: the selection is put aside for the count.
void CountWholeText(TDoc &doc, TDocStatistics &statistics)
{
    TCompoundFragment selection;
    selection.Assign(doc.Selection());
    ResetFragment(doc.Selection());
    ComputeStatistics(doc, true, statistics);
    // Without this step, counting would leave the user's selection in the document cleared.
    doc.Selection().Assign(selection);
}

// Pages are not summed here, because SelectedDocumentsStatisticsText adds them for documents in
// print layout alone.
void Add(TDocStatistics &sum, const TDocStatistics &s)
{
    sum.Words += s.Words;
    sum.Sentences += s.Sentences;
    sum.CharsWithoutSpaces += s.CharsWithoutSpaces;
    sum.CharsWithSpaces += s.CharsWithSpaces;
    sum.Paragraphs += s.Paragraphs;
    sum.Lines += s.Lines;
    sum.Footnotes += s.Footnotes;
    sum.Endnotes += s.Endnotes;
    sum.Tables += s.Tables;
    sum.Pictures += s.Pictures;
}

void ShowSelectedDocumentsStatistics(const std::vector<TDoc *> &docs)
{
    const AnsiString text = SelectedDocumentsStatisticsText(docs);
    FireProgramEvent(kStatisticsEvent);
    // The caption is meant for the next message box, so no other box may come between this call
    // and ShowMessageBox.
    SetNextMessageBoxCaption(GetUIText(kTextSelectedDocumentsStatistics));
    ShowMessageBox(text, mtInformation, mbSetOK);
}

std::vector<TDoc *> SelectedTogether()
{
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    return dispatcher ? dispatcher->SelectedTogether() : std::vector<TDoc *>();
}

} // namespace

bool SelectedDocumentsCommandCarried(TCommandId id)
{
    return id == kCmdCombineDocuments || id == kCmdSelectedDocumentsStatistics;
}

bool ExecuteSelectedDocumentsCommand(TCommandId id)
{
    if (!SelectedDocumentsCommandCarried(id))
        return false;
    const std::vector<TDoc *> docs = SelectedTogether();
    // With nothing selected the command does nothing, yet it counts as handled.
    if (docs.empty())
        return true;
    if (id == kCmdCombineDocuments)
        CombineDocuments(docs);
    else
        ShowSelectedDocumentsStatistics(docs);
    return true;
}

TDoc *CombineDocuments(const std::vector<TDoc *> &docs)
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr || docs.empty())
        return nullptr;
    // The count taken beforehand shows whether NewDocument really added a document; the new one is
    // then fetched as the last in the dispatcher's list.
    const int32_t before = dispatcher->DocumentCount();
    if (!dispatcher->NewDocument({}, DefDocTemplates().DefDocFmt, false) ||
        dispatcher->DocumentCount() <= before)
        return nullptr;
    TDoc &combined = *dispatcher->Document(dispatcher->DocumentCount() - 1);
    for (TDoc *doc : docs) {
        TMemory rtf;
        // A document that cannot be written as RTF is passed over, and the others still go in.
        if (SaveIntoMemory(*doc, rtf))
            AppendRtf(combined, rtf);
    }
    // Links are redirected after the loop, when the fields of all pasted texts are in the combined
    // document.
    PointLinksAtOwnBookmarks(combined, docs);
    // Dropping the entries keeps Undo from taking the combined text apart paste by paste.
    DiscardUndoEntries(combined);
    return &combined;
}

AnsiString SelectedFormatsText(const std::vector<int32_t> &countsByFormat)
{
    const auto used = std::count_if(countsByFormat.begin(), countsByFormat.end(),
                                    [](int32_t count) { return count > 0; });
    AnsiString text;
    for (size_t format = 0; format < countsByFormat.size(); ++format) {
        const int32_t count = countsByFormat[format];
        if (count <= 0)
            continue;
        const AnsiString name = DocFormatDisplayName(int32_t(format));
        // A single format gives its bare name, even when several documents share it.
        if (used == 1)
            return name;
        text += (text.empty() ? "" : ", ") + name + " (" + std::to_string(count) + ")";
    }
    return text;
}

AnsiString SelectedDocumentsStatisticsText(const std::vector<TDoc *> &docs)
{
    TDocStatistics sum;
    bool pagesCounted = false;
    int64_t size = 0;
    std::vector<int32_t> formats(dfText + 1, 0);
    for (TDoc *doc : docs) {
        TDocStatistics statistics;
        CountWholeText(*doc, statistics);
        Add(sum, statistics);
        // Of three documents, two in print layout with 4 and 6 pages and one in another view, the
        // sum is 10 pages; pagesCounted tells the text builder that the sum has page counts in it.
        if (doc->ViewMode() == vmPrintLayout) {
            sum.Pages += statistics.Pages;
            pagesCounted = true;
        }
        // The format value is the index into the counts, so this test also keeps the index inside
        // the vector, whose last slot is dfText.
        if (doc->Format() >= dfRtf && doc->Format() <= dfText)
            ++formats[size_t(doc->Format())];
        size += FileSizeOf(*doc);
    }
    return StatisticsCountsText(sum, pagesCounted, StatisticsBytesText(size),
                                SelectedFormatsText(formats));
}
