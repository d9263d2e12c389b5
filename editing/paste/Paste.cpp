/*
 * Brings outside content into the document at the caret, over the selection or by one of the table
 * modes. PasteContentOf is the path that sources share: it hands characters and file lists on,
 * holds the clipboard open, loads a temporary document with GetPasteSource and passes it to
 * RunChosenMode. RunChosenMode picks the mode while the selection still stands, inserts, and then
 * rejoins lists, tidies tables and updates fields around the new caret. InsertPastedContent is the
 * last step for plain insertion and for several modes in PasteModes, and relies on the caret and
 * selection its caller has set.
 */
#include "editing/paste/Paste.h"

#include "document/OperationDispatcher.h"
#include "document/PasteTargetFlags.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/TOperation.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/lists/ListOperations.h"
#include "editing/paste/CharacterPaste.h"
#include "editing/paste/InsertDocument.h"
#include "editing/paste/PasteContent.h"
#include "editing/paste/PasteFragment.h"
#include "editing/paste/PasteModes.h"
#include "editing/paste/PasteServices.h"
#include "editing/paste/PastedFormatAdaptation.h"
#include "editing/paste/PastedShapes.h"
#include "editing/tables/TableOperations.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/Typing.h"
#include "foundation/DispatcherFlags.h"
#include "platform/ClipboardFormats.h"

#include <algorithm>
#include <string>

namespace {

// The clipboard is held while one paste runs: other programs wait that long at most.
constexpr int32_t kPasteOpenTimeoutMs = 10000;
// Typing reads a lone CR as Enter.
constexpr uint8_t kTypedLineEnds = 1;

// Settled before loading, because the answer steers which clipboard format is read. A requested
// format of 0 means none was named, so the clipboard's own offer decides.
bool WantsPlainText(const TPasteData &data)
{
    if (data.Source != psClipboard)
        return false;
    const ClipboardSource &clipboard = GetClipboardSource();
    // Rich text and HTML count as plain here, since this command types its content in the caret's
    // format.
    if (data.Command == kCmdPasteAsEnvironment)
        return clipboard.GetContentKind() == ckText || clipboard.HasFormat(platform::cfRichText) ||
               clipboard.HasFormat(platform::cfHtml);
    if (data.ClipboardFormat == platform::cfUnicodeText)
        return true;
    return data.ClipboardFormat == 0 && clipboard.OffersPlainText();
}

bool IsFormattedClipboardFormat(int32_t format)
{
    return format == platform::cfRichText || format == platform::cfHtml;
}

// The content as text without its final paragraph mark, typed at the caret in the
// format there.
void TypeContent(TDoc &doc, PasteContent &content)
{
    TMemory text;
    TDoc &source = *content.Doc;
    // The range leaves out the final mark, so a clip of "abc" and its mark types three characters
    // and no Enter.
    if (!GetPasteLoaders().WriteUnicodeText(source, HeldRange(source), kTypedLineEnds, text))
        return;
    StateFlagScope scope(doc, content.FromClipboard
                                  ? std::initializer_list<TStateFlag>{sfTextFromClipboard}
                                  : std::initializer_list<TStateFlag>{});
    TypeText(doc, text, 0);
}

// A document (RTF or a file) brings its page settings; pictures, web content and the
// program's own clips do not.
TSourcePageSettings PageSettingsOf(const PasteContent &content)
{
    return content.Info.Format == platform::cfRichText && !DocDispatcherFlag(ddfPastingOwnContent)
               ? TSourcePageSettings::Take
               : TSourcePageSettings::Keep;
}

// Inserts with the content's own formatting, then adapts the new stretch to its surroundings. The
// positions and formats needed for that are collected before the text changes.
void InsertFormatted(TDoc &doc, PasteContent &content)
{
    TMemory fragment;
    TDoc &source = *content.Doc;
    const int32_t lastPar = source.MainCount() - 1;
    // Kept now because the caret stands behind the new text afterwards; the two together bound
    // what was pasted.
    const TTextPos start = SelectionStartOrCaret(doc);
    const CommonFormats contentFormats =
        AdaptsClipFormats() ? PasteContentFormats(source) : CommonFormats{};
    // The count of paragraph ends in the fragment; negative means there is nothing to insert.
    int32_t ends = InsertDocument(doc, source, lastPar, fragment, PageSettingsOf(content));
    if (ends < 0)
        return;
    // A table never starts inside a paragraph: it gets a paragraph end in front, which
    // keeps the format of the paragraph it ends.
    if (start.Offset > 0 && IsParInTable(source, 0)) {
        TMemory paragraphEnd;
        AppendParFormatRecord(paragraphEnd, doc.ParagraphAt(start.Par)->Attrs());
        fragment.Insert(paragraphEnd.Data(), 0, paragraphEnd.Size());
        // The count must include the paragraph end put in front, as InsertTextAtCaret is given it
        // along with the bytes.
        ++ends;
    }
    // Taken before the insertion, while only the document's own text surrounds the caret.
    const CommonFormats targetFormats = KeepPasteTargetFormats(doc);
    InsertTextAtCaret(doc, fragment, ends, 0);
    AdaptPastedFormat(doc, content.Info, TTextRange{start, doc.Caret}, targetFormats,
                      contentFormats);
}

// The clip's date, page and document fields show this document's values; with the
// window's rulers left alone meanwhile.
void UpdateClipFields(TDoc &doc, const PasteContent &content)
{
    // An operation without records has changed nothing, so there is nothing to update. The type
    // set is filled by GetPasteSource for the program's own clips alone; for other content it is
    // empty and the work ends here.
    const TOperation *operation = doc.History().OpenOperation();
    const TFieldTypeSet none;
    if (!doc.StateFlag(sfHasWindow) || !operation || operation->Count() == 0 ||
        std::ranges::equal(content.FieldTypesToUpdate.Words, none.Words))
        return;
    StateFlagScope scope(doc, {}, {sfShown});
    TTextRange story;
    MakeCurrentStoryRange(doc, story);
    UpdateFields(doc, nullptr, story, content.FieldTypesToUpdate);
}

// Keeps the clipboard open for a scope and closes it on each way out, provided the opening
// succeeded. Held() is false both when no hold was needed and when opening failed, so the caller
// has to know which case it is in.
class ClipboardHold
{
public:
    explicit ClipboardHold(bool needed)
        : held_(needed && GetClipboardSource().Open(kPasteOpenTimeoutMs))
    {
    }
    ~ClipboardHold()
    {
        if (held_)
            GetClipboardSource().Close();
    }
    bool Held() const { return held_; }

private:
    bool held_;
};

// The order matters: the mode is chosen from the live selection, the selection is copied, and only
// then may it be cleared.
void RunChosenMode(TDoc &doc, const TPasteData &data, bool plain, PasteContent &content)
{
    const PasteModeChoice choice = ChoosePasteMode(doc, data, plain, content);
    TCompoundFragment kept;
    // The table modes still need the selected ranges after the document's selection is gone, so
    // they work from this copy.
    kept.CopyFrom(doc.Selection());
    // The selection is cleared, its text staying, unless the mode inserts over it.
    if ((data.Options & kPasteIgnoreSelection) || !InsertsOverSelection(choice.Mode))
        ResetFragment(doc.Selection());
    if (choice.Mode == kCmdPaste || choice.Mode == kCmdPasteAsEnvironment)
        InsertPastedContent(doc, content);
    else
        RunPasteMode(doc, choice.Mode, data, content, kept);
    RejoinListsAfterPaste(doc);
    // TidyTable covers whole rows replaced through kCmdPaste, a mode that does not ask for tidying
    // by itself. The caret is tested after the insertion, so a paste that ends outside a table
    // skips this.
    if ((choice.TidyTable || ModeTidiesTable(choice.Mode)) && IsParInTable(doc, doc.Caret.Par))
        NormalizeTable(doc, doc.Caret.Par);
    UpdateClipFields(doc, content);
}

} // namespace

// Shapes are tested first, so a clip of floating shapes alone goes in as shapes even when plain
// text was asked for. The caller must have placed the caret and set or cleared the selection.
void InsertPastedContent(TDoc &doc, PasteContent &content)
{
    // Must follow the last caret move, because typed content takes the format found here.
    UpdateTypingFormatAtCaret(doc);
    if (content.Doc->StateFlag(sfOnlyFloatingShapes))
        InsertFloatingShapes(doc, *content.Doc);
    else if (content.PlainText)
        TypeContent(doc, content);
    else
        InsertFormatted(doc, content);
}

namespace {

// Declared ahead because PasteFiles and PasteContentOf call each other.
bool PasteContentOf(TDoc &doc, const TPasteData &given);

// Each file in turn inside the running operation, so one undo step takes them all; true
// when any of them brought content.
bool PasteFiles(TDoc &doc, const std::vector<WideString> &files)
{
    bool pasted = false;
    for (const WideString &name : files) {
        TPasteData one;
        // Only the single name is set, not a list, so the nested call loads this file instead of
        // coming back here.
        one.Source = psFile;
        one.FileName = name;
        // The call stands left of the || so that it runs for each file; the other way round, the
        // first success would skip the rest.
        pasted = PasteContentOf(doc, one) || pasted;
    }
    return pasted;
}

// A request for some other named format is not turned into a file paste, even when the clipboard
// holds files.
bool OffersFiles(const TPasteData &data)
{
    const ClipboardSource &clipboard = GetClipboardSource();
    return data.ClipboardFormat == platform::cfHDrop ||
           (data.ClipboardFormat == 0 && clipboard.GetContentKind() == ckFiles);
}

// True means that a mode was run or a character handed over, false that no content was found.
// PasteFiles and the bitmap fallback below depend on this answer.
bool PasteContentOf(TDoc &doc, const TPasteData &given)
{
    // A copy, because the fallbacks below change the format. The changed format stays in it, so
    // modes that load the source again read the same one.
    TPasteData data = given;
    if (!(data.Options & kPasteIgnoreSelection) && SelectionTouchesNoteEnd(doc))
        return false;
    if (data.Source == psCharacter) {
        PasteCharacter(doc, data);
        return true;
    }
    if (data.Source == psFile && data.FileNames)
        return PasteFiles(doc, *data.FileNames);
    const bool fromClipboard = data.Source == psClipboard;
    // Lives until the return, so modes that load the clipboard again for each cell or range still
    // find it open. Files pasted from it use psFile and do not open it a second time.
    ClipboardHold hold(fromClipboard);
    if (fromClipboard && !hold.Held())
        return false;
    if (fromClipboard && OffersFiles(data)) {
        // Files, or, when none of them could be inserted, a picture offered beside them.
        const bool bitmapToo =
            data.ClipboardFormat == 0 && GetClipboardSource().HasFormat(platform::cfBitmap);
        if (PasteFiles(doc, GetClipboardSource().GetFileNames()) || !bitmapToo)
            return true;
        // Naming the format makes ChooseFormat return the bitmap instead of the clipboard's best
        // format.
        data.ClipboardFormat = platform::cfBitmap;
    }
    if (fromClipboard && !GetClipboardSource().CanPaste())
        return false;
    bool plain = WantsPlainText(data);
    PasteContent content = GetPasteSource(doc, data, plain, doc.Caret.Par, true);
    // Only when no format was named: a caller who asked for RTF or HTML gets nothing rather than a
    // substitute.
    if (content.Info.Nothing && fromClipboard && data.ClipboardFormat == 0 &&
        IsFormattedClipboardFormat(content.Info.Format)) {
        // Formatted content that reads as nothing: the plain text instead, once.
        data.ClipboardFormat = platform::cfUnicodeText;
        plain = true;
        content = GetPasteSource(doc, data, plain, doc.Caret.Par, true);
    }
    if (content.Info.Nothing)
        return false;
    // Set after loading, so formatted content, for instance from a file, is typed as text too.
    // ReloadFlattened repeats this for content loaded again.
    if (data.Command == kCmdPasteAsEnvironment)
        content.PlainText = true;
    RunChosenMode(doc, data, plain, content);
    return true;
}

} // namespace

void Paste(TDoc &doc, const TPasteData &data)
{
    PasteContentOf(doc, data);
}

void RegisterPasteOperation()
{
    RegisterOperation<TPasteRequest>([](TOperationCall &call, TPasteRequest &request) {
        if (request.Data)
            Paste(call.Doc, *request.Data);
    });
    RegisterPasteFragmentOperation();
}

void PasteRtf(TDoc &doc, const TMemory &rtf, uint8_t options)
{
    TPasteData data;
    data.Source = psRtfData;
    data.Options = options;
    // The request carries a pointer, not the bytes, so rtf must stay alive while the operation
    // runs.
    data.Data = &rtf;
    Perform(doc, TPasteRequest{data});
}

void PasteFromFile(TDoc &doc, const WideString &fileName, int32_t format)
{
    TPasteData data;
    data.Source = psFile;
    data.FileName = fileName;
    data.FileFormat = format;
    Perform(doc, TPasteRequest{data});
}

void AppendParagraphEnd(TDoc &doc)
{
    const int32_t last = doc.MainCount() - 1;
    // The length includes the mark: for "abc" and its mark it is 4, and the caret goes to 3, just
    // before the mark.
    doc.Caret = {last, std::max(0, doc.ParagraphAt(last)->Length() - 1), 0, 0};
    InsertParagraphEnd(doc);
}

void InsertParagraphEnd(TDoc &doc)
{
    constexpr char16_t kTypedParagraphEnd = 0x000D;
    // Without this the typed paragraph end would replace the selected text.
    ResetFragment(doc.Selection());
    TMemory text;
    text.AppendWord(kTypedParagraphEnd);
    Perform(doc, TTypeTextRequest{&text});
    // Typing did the work, so the undo entry is renamed to show as a paste.
    if (TOperation *typed = doc.History().UndoEntry())
        typed->Name = OperationCodeInfo(ocPaste)->Name;
}

TTextRange HeldRange(const TDoc &doc)
{
    // With "ab" and its mark as the only paragraph, the end is {0, 2}. With an empty paragraph
    // after it, that one's end is 0, so the range steps back to {0, 3} and takes in the first
    // mark. A last character other than a paragraph mark stays in the range.
    int32_t last = doc.MainCount() - 1;
    const TPar &par = *doc.ParagraphAt(last);
    const bool marked = par.Length() > 0 && par.LastChar() == scParMark;
    int32_t end = marked ? par.Length() - 1 : par.Length();
    if (end == 0 && last > 0) {
        --last;
        end = doc.ParagraphAt(last)->Length();
    }
    TTextRange range{};
    range.End = {last, end, 0, 0};
    return range;
}
