/*
 * Answers questions about a document, the clipboard, the windows and the session on which the
 * availability of commands depends, mostly by forwarding to the module that owns the state.
 * Document questions take the document as an argument; the others find the dispatcher, session
 * windows, clipboard or open document list themselves. Where the dispatcher, the session windows,
 * the clipboard manager or the bank is missing, a fallback such as false, 0 or -1 is returned.
 * Some methods cast const away because the query they call takes a non-const document.
 */
#include "app/commands/rules/DocumentCommandFacts.h"

#include "app/commands/edit/EditCommands.h"
#include "app/commands/file/CloseAndDeleteCommand.h"
#include "app/commands/file/DocumentFileCommands.h"
#include "app/commands/file/FileCommands.h"
#include "app/commands/format/CellCommands.h"
#include "app/commands/format/FontCommands.h"
#include "app/commands/format/HeaderFooterCommands.h"
#include "app/commands/format/ListCommands.h"
#include "app/commands/format/ObjectCommands.h"
#include "app/commands/format/ParagraphAttributeCommands.h"
#include "app/commands/format/ParagraphDialogCommands.h"
#include "app/commands/format/StyleCommands.h"
#include "app/commands/format/TableCommands.h"
#include "app/commands/tools/HelpCommands.h"
#include "app/commands/tools/SpellingOptionCommands.h"
#include "app/commands/view/ToolbarControlCommands.h"
#include "app/commands/view/ViewCommands.h"
#include "app/commands/view/WindowCommands.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "dialogs/board/TFormatPalette.h"
#include "document/DocStateFlags.h"
#include "document/EditOptions.h"
#include "document/notes/NoteSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "services/clipboard/MadeRevoveZedu.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/TDocDispatcher.h"

#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/shapes/SelectedPictures.h"
#include "document/words/WordUnits.h"
#include "editing/FormatBrush.h"
#include "editing/fields/BookmarkOperations.h"
#include "foundation/settings/FileStatisticsTable.h"

bool DocumentCommandFacts::HasSelection(const TDoc &doc) const
{
    // The leading :: reaches the free function; without it the name would find this member, which
    // would call itself without end.
    return ::HasSelection(doc);
}

int32_t DocumentCommandFacts::SelectedRanges(const TDoc &doc) const
{
    // The ranges are counted only when something is selected, so a bare caret gives 0.
    return ::HasSelection(doc) ? doc.Selection().Count() : 0;
}

bool DocumentCommandFacts::SelectionInOneParagraph(const TDoc &doc) const
{
    if (!::HasSelection(doc))
        return false;
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    // Only the two ends of the span are compared: a span from paragraph 3 to paragraph 5 gives
    // false, as does having no selection.
    return span.Start.Par == span.End.Par;
}

bool DocumentCommandFacts::SelectionHasTables(const TDoc &doc) const
{
    if (!::HasSelection(doc))
        return false;
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    // Both end paragraphs are included, so a span from 2 to 4 tests 2, 3 and 4, and the first one
    // found in a table settles the answer.
    for (int32_t par = span.Start.Par; par <= span.End.Par; ++par)
        if (IsParInTable(doc, par))
            return true;
    return false;
}

bool DocumentCommandFacts::OnlyRowEndsSelected(const TDoc &doc) const
{
    return IsTableRowEndSelected(doc);
}

bool DocumentCommandFacts::InTable(const TDoc &doc) const
{
    return IsParInTable(doc, SelectionStartOrCaret(doc).Par);
}

bool DocumentCommandFacts::CaretRowHasRelativeWidth(const TDoc &doc) const
{
    // This goes by the caret's own row, where InTable goes by the start of a selection. Outside a
    // table there is no row and the answer is false.
    const TTableRow *row = GetTableRow(doc, doc.Caret.Par);
    return row && row->WidthType > 0;
}

bool DocumentCommandFacts::HeaderRowsCanRepeat(const TDoc &doc) const
{
    return CanRepeatAsHeaderRows(doc);
}

uint8_t DocumentCommandFacts::MergeCellsReason(const TDoc &doc) const
{
    return MergeCellsDisabledReason(doc);
}

uint8_t DocumentCommandFacts::DistributeRowsReason(const TDoc &doc) const
{
    return DistributeRowsDisabledReason(doc);
}

uint8_t DocumentCommandFacts::DistributeColumnsReason(const TDoc &doc) const
{
    return DistributeColumnsDisabledReason(doc);
}

uint8_t DocumentCommandFacts::TableSelectionExtent(const TDoc &doc) const
{
    return GetTableSelectionExtent(doc);
}

bool DocumentCommandFacts::PrintPreview(const TDoc &doc) const
{
    return doc.PrintPreview();
}

int32_t DocumentCommandFacts::ViewMode(const TDoc &doc) const
{
    return doc.ViewMode();
}

bool DocumentCommandFacts::ModifiedOrNeverSaved(const TDoc &doc) const
{
    return doc.IsModifiedOrUntitled();
}

bool DocumentCommandFacts::CanUndo(const TDoc &doc) const
{
    return doc.History().UndoEntry() != nullptr;
}

bool DocumentCommandFacts::CanRedo(const TDoc &doc) const
{
    return doc.History().RedoEntry() != nullptr;
}

int32_t DocumentCommandFacts::OpenDocumentCount() const
{
    return ::OpenDocumentCount();
}

int32_t DocumentCommandFacts::DocumentsSelectedInDocBar() const
{
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    // Without a running dispatcher no document can be selected together with others, hence 0.
    return dispatcher ? static_cast<int32_t>(dispatcher->SelectedTogether().size()) : 0;
}

bool DocumentCommandFacts::CloseAndDeleteCandidates() const
{
    // Two sources are tried: the document that commands act on, then the documents selected
    // together. One candidate from either is enough, and the dispatcher is not needed when the
    // first already qualifies.
    TDoc *target = GetCommandTargetDoc();
    if (target != nullptr && !::CloseAndDeleteCandidates({target}).empty())
        return true;
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    return dispatcher != nullptr &&
           !::CloseAndDeleteCandidates(dispatcher->SelectedTogether()).empty();
}

bool DocumentCommandFacts::SelectionInNotes(const TDoc &doc) const
{
    return IsNotesSelection(doc);
}

bool DocumentCommandFacts::CommandCarried(TCommandId id) const
{
    const std::optional<TCommandBand> band = CommandBandOf(id);
    // An id that belongs to no band, or that is a toolbar control, counts as carried without
    // asking the band's module.
    if (!band || ToolbarControlCommandCarried(id))
        return true;
    switch (*band) {
    case cbFile:
        return FileCommandCarried(id);
    case cbEdit:
        return EditCommandCarried(id);
    case cbView:
        return ViewCommandCarried(id);
    case cbFont:
        return FontCommandCarried(id);
    case cbWindow:
        return WindowCommandCarried(id);
    case cbParagraph:
        // Four modules share the paragraph band, so the id is carried when one of them claims it.
        return ListCommandCarried(id) || ParagraphDialogCommandCarried(id) ||
               StyleCommandCarried(id) || ParagraphAttributeCommandCarried(id);
    case cbObject:
        return ObjectCommandCarried(id);
    case cbHelp:
        return HelpCommandCarried(id);
    // A band without a case here is reported as not carried, so a new band needs its own case
    // before its commands count.
    default:
        return false;
    }
}

TListFacts DocumentCommandFacts::ListFacts(const TDoc &doc) const
{
    // The facts only ask; the document's state flags are put back as they were.
    return SelectionListFacts(const_cast<TDoc &>(doc));
}

bool DocumentCommandFacts::ShapesSelected(const TDoc &doc) const
{
    return !doc.SelectedShapes.empty();
}

// The inline pictures of the selection and the selected floating shapes.
int32_t DocumentCommandFacts::PicturesSelected(const TDoc &doc) const
{
    return int32_t(SelectedPictures(doc).size() + doc.SelectedShapes.size());
}

bool DocumentCommandFacts::HasBookmarks(const TDoc &doc) const
{
    // Bringing field positions up to date changes no content.
    return !GetBookmarkNames(const_cast<TDoc &>(doc)).empty();
}

bool DocumentCommandFacts::AnyDocumentNeedsSaving() const
{
    // One modified or untitled document is enough; with no document open the answer is false.
    for (const TDoc *doc : OpenDocumentList())
        if (doc->IsModifiedOrUntitled())
            return true;
    return false;
}

bool DocumentCommandFacts::EditingHeaderFooter(const TDoc &doc) const
{
    return doc.EditedHeaderFooter != kNoHandle;
}

bool DocumentCommandFacts::SplitView(const TDoc &doc) const
{
    return doc.SplitView.On != 0;
}

bool DocumentCommandFacts::SectionBreakAtCaret(const TDoc &doc) const
{
    // Kind 0 is a section break as well; only a negative result means there is none.
    return SectionBreakKindAtCaret(doc) >= 0;
}

bool DocumentCommandFacts::EditedPageAfterFirstSection(const TDoc &doc) const
{
    // EditedPage is consulted only while a header or footer is being edited. The comparison with
    // front() needs at least one section in the document.
    return doc.EditedHeaderFooter != kNoHandle &&
           doc.SectionOfPage(doc.EditedPage) != doc.Sections().front();
}

namespace {

// One look at the clipboard, or the fallback when there is none to open; a dropped object
// never stands in while menus are updated.
template <class Answer, class Look> Answer LookAtClipboard(Answer fallback, Look look)
{
    // Tested before the manager is fetched, so a program with no clipboard manager installed gets
    // the fallback and goes no further.
    if (!ClipboardManagerSlot().Installed())
        return fallback;
    TClipboardManager &clipboard = GetClipboardManager();
    // A clipboard that cannot be opened also gives the fallback, and Close is not called for it.
    if (!clipboard.Open(0))
        return fallback;
    // The answer is worked out between Open and Close and returned by value, so look must not
    // return anything that refers to data held by the open clipboard.
    const Answer answer = look(clipboard);
    clipboard.Close();
    return answer;
}

} // namespace

bool DocumentCommandFacts::ClipboardPasteable() const
{
    return LookAtClipboard(false,
                           [](TClipboardManager &clipboard) { return clipboard.CanPaste(); });
}

uint8_t DocumentCommandFacts::ClipboardTableShape() const
{
    return LookAtClipboard(kNoClipboardTable, [](TClipboardManager &clipboard) {
        // The kind packs two things: the kOwnDataTable bit says that a table is there, and the
        // high byte is its shape, so a high byte of 3 gives the answer 3. Without the bit the high
        // byte is ignored. The cast to 16 bits keeps the shifted value within a byte.
        const auto own = static_cast<uint16_t>(clipboard.GetOwnDataKind());
        return (own & kOwnDataTable) ? static_cast<uint8_t>(own >> 8) : kNoClipboardTable;
    });
}

bool DocumentCommandFacts::SpellCheckAsYouType() const
{
    return SpellCheckAsYouTypeOn();
}

bool DocumentCommandFacts::DictionaryPackageKnown() const
{
    return DictionaryDownloadAvailable();
}

bool DocumentCommandFacts::MisspeltWordAtSelection(const TDoc &doc) const
{
    return MisspeltWordAtCaret(const_cast<TDoc &>(doc));
}

bool DocumentCommandFacts::IsRevoveZedu(const TDoc &doc) const
{
    return doc.StateFlag(sfRevoveZedu);
}

// A bank not made yet counts as empty: asking must not load it from its file.
bool DocumentCommandFacts::RevoveZeduHasText() const
{
    const TRevoveZedu *bank = MadeRevoveZedu();
    return bank != nullptr && bank->HasContent();
}

bool DocumentCommandFacts::FormatPaletteEmpty() const
{
    return GetFormatPalette().ItemCount() == 0;
}

bool DocumentCommandFacts::FormatPaletteModified() const
{
    return GetFormatPalette().Modified();
}

bool DocumentCommandFacts::FontFormatCopied() const
{
    return FormatBrush().CharFormatFilled;
}

bool DocumentCommandFacts::ParagraphFormatCopied() const
{
    return FormatBrush().ParFormatFilled;
}

bool DocumentCommandFacts::SomeWindowNotMinimized() const
{
    // With no session windows there is no window to speak of, so the answer is false, as in
    // WindowsMinimizedByCommand and FullScreen.
    const SessionWindows *windows = RunningSessionWindows();
    return windows != nullptr && windows->SomeWindowNotMinimized();
}

bool DocumentCommandFacts::WindowsMinimizedByCommand() const
{
    const SessionWindows *windows = RunningSessionWindows();
    return windows != nullptr && windows->WindowsMinimizedByCommand();
}

int32_t DocumentCommandFacts::TargetWindowState() const
{
    const SessionWindows *windows = RunningSessionWindows();
    // -1 stands for having no session windows to ask.
    return windows != nullptr ? windows->ActiveWindowState() : -1;
}

bool DocumentCommandFacts::SpotlightOn(const TDoc &doc) const
{
    return doc.Spotlight();
}

bool DocumentCommandFacts::FullScreen() const
{
    const SessionWindows *windows = RunningSessionWindows();
    return windows != nullptr && windows->IsFullScreen();
}

bool DocumentCommandFacts::FormatWithoutSelection() const
{
    // The option alone answers this; whether there is a word at the caret is a separate question,
    // put to WordAtCaret.
    return (GetEditOptions().EditFlags() & kEditFlagFormatWholeWord) != 0;
}

// The word a case command changes when nothing is selected.
bool DocumentCommandFacts::WordAtCaret(const TDoc &doc) const
{
    // Finding the word only reads the text.
    return WordUnits(const_cast<TDoc &>(doc), nullptr).GetWordAt(doc.Caret).Length > 0;
}

// No file on a disk stands behind the document yet.
bool DocumentCommandFacts::NewlyCreated(const TDoc &doc) const
{
    // Either sign is enough: the never-saved flag counts even when the document already has a
    // path.
    return doc.StateFlag(sfNeverSaved) || doc.Path().empty();
}

bool DocumentCommandFacts::ProjectOpen() const
{
    return !GetOpenProjectPath().empty();
}

// The format gathered over the selection leaves a language unset where its parts differ.
bool DocumentCommandFacts::SelectionLanguageMixed(const TDoc &doc) const
{
    // Without a selection the gathered format is not consulted and the answer is false.
    return ::HasSelection(doc) && doc.SelectionCharFormat[caLanguage] == kUnsetCharAttr;
}

int64_t DocumentCommandFacts::WritingTime(const TDoc &doc) const
{
    return static_cast<int64_t>(doc.EditingTime);
}

// Records saved from earlier sessions, or time counted on a document now.
bool DocumentCommandFacts::WritingStatisticsAvailable() const
{
    // Saved records settle the answer before the open documents are gone through.
    if (!GetFileStatisticsTable().Records().empty())
        return true;
    for (const TDoc *doc : OpenDocumentList())
        if (doc->EditingTime != 0)
            return true;
    // The bank is asked only when it was made: asking must not load it from its file.
    TRevoveZedu *bank = MadeRevoveZedu();
    // The bank has a document of its own, whose editing time counts like that of the open ones.
    return bank != nullptr && bank->Document().EditingTime != 0;
}
