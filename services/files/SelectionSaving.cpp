/*
 * Writes the selection to a file of its own, for Save Selection As and for the clip library. Both
 * commands choose a name and format in ChooseSelectionFile, normalize the selection and end in
 * SaveSelectionToFile, which writes either a range of the document itself or the text of a hidden
 * holder that received a copy. Recent format, folder and clip are stored only after a successful
 * write, so a cancelled or failed command does not change them.
 */
#include "services/files/SelectionSaving.h"

#include "document/InterfaceUpdates.h"
#include "document/OpenDocuments.h"
#include "document/ParagraphGroups.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/ShapeSelection.h"
#include "document/words/WordUnits.h"
#include "files/CopyCommands.h"
#include "files/DocumentFileState.h"
#include "files/FileCommandFlags.h"
#include "files/FileCommandHost.h"
#include "files/SaveCommands.h"
#include "files/SaveFormatCheck.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "foundation/FolderPaths.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/StringCompare.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryRoot.h"

#include <memory>

namespace {

constexpr char16_t kSaveSelectionTitle[] = u"Save Selection As";
constexpr char16_t kAddClipTitle[] = u"Add to Clip Library";
constexpr char16_t kTablesClipFolder[] = u"Tables";

TTextRange FirstSelectedRange(const TDoc &doc)
{
    // With no range selected this is a default range, so callers need no null check of their own.
    const TTextRange *first = doc.Selection().GetRange(0);
    return first ? *first : TTextRange{};
}

// The copy's title: the sentence the selection starts in, without its closing marks.
WideString SentenceTitle(TDoc &doc, const TTextRange &selection)
{
    const TTextRange sentence = GetParagraphGroups().GetSentenceAt(doc, selection.Start);
    WideString title = WordUnits(doc, nullptr).GetText(sentence, rtPlain);
    // Strips a run of marks, not just one: "Really?!" becomes "Really". A sentence made of marks
    // alone ends up empty, and the caller then keeps the existing title.
    while (!title.empty() && (title.back() == u'.' || title.back() == u'!' || title.back() == u'?'))
        title.pop_back();
    return title;
}

// Runs the dialog until the chosen format keeps what the selection holds; false when
// cancelled or the name is another open document's.
bool ChooseSelectionFile(TDoc &doc, TSaveDialogRequest &request)
{
    FileCommandHost &host = GetFileCommandHost();
    const TTextRange selection = FirstSelectedRange(doc);
    for (;;) {
        if (!host.ShowSaveDialog(request) || RefuseOtherOpenDocumentName(doc, request.FileName))
            return false;
        // True from CheckSaveFormat means the format is not to be used, and the dialog comes up
        // again with the default format and a matching extension.
        if (!CheckSaveFormat(doc, &selection, request.Format))
            return true;
        request.Format = host.Settings().DefaultFormat;
        request.FileName = WithFormatExtension(request.FileName, request.Format);
        // Cleared so that the answer given for the rejected format does not stand for the next one
        // chosen.
        doc.SetStateFlag(sfFormatLossAnswered, false);
    }
}

// Nothing selected, shapes selected, or a table selection for DOCX: the selection goes
// through a hidden holder document first, whose main text is written.
bool NeedsHolder(TDoc &doc, const TTextRange &range, int32_t format)
{
    // Only the paragraph where the range starts is looked at, so a selection that begins before a
    // table and runs into it does not count as a table selection.
    const TPar *first = doc.ParagraphAt(range.Start.Par);
    return IsFragmentEmpty(&doc.Selection()) || HasSelectedFloatingShapes(doc) ||
           (format == dfDocx && first != nullptr && first->Attrs().InTable != 0);
}

// The holder's main text without the paragraph mark that the copy added.
TTextRange HeldText(TDoc &held)
{
    TTextRange range = MainTextRange(held);
    // Stepping back over the mark can leave the end at offset 0 of the last paragraph. The end
    // then moves to the end of the paragraph before: paragraph 3, offset 1 becomes offset 0 and
    // then the end of paragraph 2. A range within one paragraph stays there, possibly empty.
    if (range.End.Offset > 0)
        --range.End.Offset;
    if (range.End.Offset == 0 && range.End.Par > range.Start.Par)
        SetPosAtParEnd(held, range.End, range.End.Par - 1);
    return range;
}

} // namespace

bool SaveSelectionToFile(TDoc &doc, const WideString &fileName, int32_t format)
{
    const KeptSaveSettings kept(doc);
    const TTextRange range = FirstSelectedRange(doc);
    // The encoding is settled first because the options below read it from the document; a
    // cancelled choice returns before any holder is made.
    if (format == dfText && !ChooseTextEncoding(doc, &range))
        return false;
    // Declared at function level because written may point into the holder until SaveDocument has
    // returned.
    std::unique_ptr<TRevoveZedu> holder;
    TDoc *written = &doc;
    TTextRange writtenRange = range;
    if (NeedsHolder(doc, range, format)) {
        holder = std::make_unique<TRevoveZedu>(&doc);
        holder->AppendSelection(doc);
        written = &holder->Document();
        // With shapes, the text holds their anchors up to its end.
        writtenRange =
            HasSelectedFloatingShapes(doc) ? MainTextRange(*written) : HeldText(*written);
    }
    TDocSavingOptions options;
    options.Range = writtenRange;
    options.Format = format;
    options.Flags = SaveFlagCopy;
    // Encoding, line ends and source name come from the user's document even when the holder's
    // text is written.
    options.TextEncoding = doc.TextEncoding();
    options.LineEndStyle = doc.LineEnds();
    options.FileName = fileName;
    options.SourceFileName = doc.Path();
    options.RetryWriting = RetryThroughHost;
    // The flag goes on the document actually written. Declared after the holder, the scope ends
    // before the holder's document is destroyed.
    StateFlagScope saving(*written, {sfSavingSelection});
    return static_cast<bool>(SaveDocument(*written, options));
}

void FileSaveSelectionAs(TDoc &doc)
{
    const KeptSaveSettings kept(doc);
    FileCommandHost &host = GetFileCommandHost();
    const int32_t format = host.Settings().LastSelectionFormat;
    TSaveDialogRequest request{
        kSaveSelectionTitle,
        IncludeTrailingBackslash(host.Settings().DocumentsFolder) +
            WithFormatExtension(ExtractFileName(doc.MakeUntitledFileName()), format),
        format, false};
    if (!ChooseSelectionFile(doc, request))
        return;
    if (request.Format == dfEncrypted) {
        if (!host.AskPasswordForSaving(doc))
            return;
        // Set only once the password question was answered; a cancel leaves before this.
        FileStateOf(doc).HasPassword = true;
    }
    // Comes before the first range is read again, for the title here and for the text in
    // SaveSelectionToFile.
    NormalizeRanges(doc, doc.Selection());
    const WideString title = SentenceTitle(doc, FirstSelectedRange(doc));
    if (!title.empty())
        doc.Properties.Title = title;
    // The properties are offered after the title is filled in, so the user sees the proposed title
    // and can still stop the save.
    if (!OfferDocProperties(doc, true) ||
        !SaveSelectionToFile(doc, request.FileName, request.Format))
        return;
    host.StoreLastSelectionFormat(request.Format);
    host.FireEvent(evSavingDocument);
    GetInterfaceUpdates().RequestUIUpdate();
}

void AddSelectionAsTextClip(TDoc &doc)
{
    const KeptSaveSettings kept(doc);
    FileCommandHost &host = GetFileCommandHost();
    TClipLibraryOptions &clips = GetOptionsHolder().ClipLib;
    const WideString root = ClipLibraryRoot();
    const TPar *first = doc.ParagraphAt(FirstSelectedRange(doc).Start.Par);
    WideString folder = first != nullptr && first->Attrs().InTable != 0
                            ? WideString(kTablesClipFolder)
                            : clips.AddTextClip_RecentFolder;
    // A remembered or "Tables" folder that does not exist is not created; the dialog starts in the
    // library's root instead, which ForceFolders makes if needed.
    if (!FolderExists(root + folder))
        folder.clear();
    ForceFolders(root + folder);
    const int32_t format = host.Settings().LastSelectionFormat;
    const WideString offered =
        IncludeTrailingBackslash(root + folder) +
        WithFormatExtension(ExtractFileName(doc.MakeUntitledFileName()), format);
    TSaveDialogRequest request{kAddClipTitle, offered, format, false};
    for (;;) {
        if (!ChooseSelectionFile(doc, request))
            return;
        // A name outside the library is refused with a message, and the dialog returns with the
        // name first offered. Only cancelling or a name inside leaves the loop.
        if (IsInsideClipLibrary(request.FileName))
            break;
        ShowClipsOnlyInLibraryMessage();
        request.FileName = offered;
    }
    NormalizeRanges(doc, doc.Selection());
    if (!SaveSelectionToFile(doc, request.FileName, request.Format))
        return;
    const WideString chosenFolder = ExtractFilePath(request.FileName);
    // Keeps the folder relative to the root, as it is joined to the root next time: with root
    // "C:\Clips\", "C:\Clips\Letters\" is stored as "Letters". The min keeps substr from throwing
    // when the chosen path is shorter than the root.
    clips.AddTextClip_RecentFolder =
        ExcludeTrailingBackslash(chosenFolder.substr(std::min(root.size(), chosenFolder.size())));
    clips.RecentClip = request.FileName;
    MarkClipLibraryChanged();
    GetInterfaceUpdates().RequestUIUpdate();
}
