#include "files/SavingDriver.h"

#include "document/DocumentPlaces.h"
#include "document/DocumentSettings.h"
#include "document/EditOptions.h"
#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "document/undo/UndoRedo.h"
#include "embedded/UITextIds.h"
#include "files/DocumentLoader.h"
#include "files/FileFailures.h"
#include "files/ParCodeWalk.h"
#include "files/SaveStateFlags.h"
#include "files/SavedPageCount.h"
#include "files/SavingServices.h"
#include "files/UsedFormatting.h"
#include "files/WriterRegistry.h"
#include "files/WriterToolkit.h"
#include "foundation/text/LocalDateTime.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <clocale>
#include <string>
#include <unistd.h>

namespace {

// Numbers in files always use a point, whatever the user's locale says.
class DecimalPointScope
{
public:
    DecimalPointScope() : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        std::setlocale(LC_NUMERIC, "C");
    }
    ~DecimalPointScope() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    DecimalPointScope(const DecimalPointScope &) = delete;
    DecimalPointScope &operator=(const DecimalPointScope &) = delete;

private:
    std::string saved_;
};

// The print preview's zoom gives way to the document's own while it is written.
class OwnZoomScope
{
public:
    explicit OwnZoomScope(TDoc &doc) : doc_(doc), active_(doc.PrintPreview())
    {
        if (active_)
            doc_.RestoreZoomSettings();
    }
    ~OwnZoomScope()
    {
        if (active_)
            doc_.UsePreviewZoomSettings();
    }
    OwnZoomScope(const OwnZoomScope &) = delete;
    OwnZoomScope &operator=(const OwnZoomScope &) = delete;

private:
    TDoc &doc_;
    bool active_;
};

// Only the notes that the range refers to are written with a part of the main text.
void DecideNoteStories(TSaveContext &context)
{
    TDoc &doc = context.Doc;
    if (context.Options.Flags & SaveFlagSelectedShapes)
        return;
    context.WriteFootnotes = doc.StoryCount(spFootnotes) > 0;
    context.WriteEndnotes = doc.StoryCount(spEndnotes) > 0;
    const TTextRange &range = context.Options.Range;
    if (!(context.WriteFootnotes || context.WriteEndnotes) ||
        RangesEqual(range, MainTextRange(doc)))
        return;
    context.WriteFootnotes = context.WriteEndnotes = false;
    for (int32_t i = range.Start.Par; i <= range.End.Par && i < doc.ParagraphCount(); ++i) {
        ForEachInlineCode(*doc.ParagraphAt(i), [&](uint8_t code, uint32_t handle, int32_t offset) {
            const TField *field = code == icFieldBegin ? doc.Field(handle) : nullptr;
            TTextPos pos;
            SetPos(i, offset, pos);
            if (field == nullptr || field->Kind != fkNoteReference || !IsPosInRange(pos, range))
                return;
            bool endnote = doc.KindOfNoteReference(handle).SecondCounter;
            (endnote ? context.WriteEndnotes : context.WriteFootnotes) = true;
        });
    }
}

bool DriverWritesFile(const TSaveContext &context)
{
    // The DOC and DOCX writers build their files themselves.
    int32_t format = context.Options.Format;
    return context.Options.IsHtml() || (format != dfDoc && format != dfDocx);
}

void BeginFileSave(TSaveContext &context)
{
    TDoc &doc = context.Doc;
    if (!doc.StateFlag(sfWritingSafeCopy) && !context.Options.IsCopy())
        doc.Revised = CurrentDateTime();
    if (SaveShowsProgress(context))
        ShowSaveStatus(context);
    context.SaveBuffer = AcquireScratchMemory();
    if (context.SaveBuffer->Size() < kSaveBufferSize)
        context.SaveBuffer->SetSize(kSaveBufferSize);
}

// The system error that keeps an existing file from being written; 0 when it may be. A
// file the user made read-only is not replaced behind its back, although its folder
// would let a new file take its place.
int ExistingFileWriteError(const WideString &fileName)
{
    const AnsiString path = platform::WideToUtf8(fileName);
    if (::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0)
        return 0;
    return errno;
}

// A fresh start of the output; false when the file could not be created and the user
// gave up (the folder may allow no new file, or be gone, or the disk be full: the user
// hears which, and may put it right and retry).
bool StartAttempt(TSaveContext &context)
{
    context.RetryRequested = context.FailureAsked = false;
    context.BytesInBuffer = context.BytesWritten = 0;
    context.ProgressPosition = 0;
    context.File.reset();
    if (context.ToMemory())
        return true;
    for (;;) {
        int error = ExistingFileWriteError(context.FileName);
        if (error == 0) {
            // Writers that build their own files replace them as atomically.
            if (!DriverWritesFile(context))
                return true;
            context.File = std::make_unique<platform::AtomicFileWriter>(
                platform::WideToUtf8(context.FileName));
            if (context.File->Open())
                return true;
            error = context.File->SystemError();
        }
        ReportWriteFailure(context, kTextCannotCreateFile, error);
        if (!context.RetryRequested)
            return false;
    }
}

uint8_t RunWriter(TSaveContext &context, TWriterProc writer)
{
    try {
        if (!context.Options.IsHtml() && context.Options.Format < dfText)
            MarkUsedFormatting(context);
        uint8_t result = writer(context);
        if (result == kSaveSucceeded && context.File)
            SaverWriteBuffer(context);
        return result;
    } catch (const WriterFailure &) {
        return kSaveFailed;
    }
}

// Replaces the file by the complete output; a failure asks whether to write again.
uint8_t CommitFile(TSaveContext &context)
{
    if (context.File->Commit())
        return kSaveSucceeded;
    ReportWriteFailure(context, kTextErrorWritingFile, context.File->SystemError());
    return kSaveFailed;
}

uint8_t WriteOutput(TSaveContext &context, TWriterProc writer)
{
    for (;;) {
        if (!StartAttempt(context))
            return kSaveFailed;
        uint8_t result = RunWriter(context, writer);
        if (result == kSaveSucceeded && context.File)
            result = CommitFile(context);
        if (!context.RetryRequested) {
            context.File.reset();
            return result;
        }
    }
}

bool IsRevoveZeduFile(const WideString &path)
{
    return path == GetDocumentPlaces().RevoveZeduFilePath();
}

// The document's name, format, modified flag and undo markers after a successful save.
void UpdateSavedDocument(TSaveContext &context)
{
    TDoc &doc = context.Doc;
    SavingServices &services = GetSavingServices();
    const WideString &file = context.FileName;
    if (doc.StateFlag(sfSavingSelection)) {
        services.AddRecentFile(file);
        GetInterfaceUpdates().RequestUIUpdate();
        return;
    }
    bool zedu = doc.StateFlag(sfRevoveZedu);
    bool zeduOwnSave = zedu && !doc.StateFlag(sfWritingSafeCopy) && !doc.StateFlag(sfWritingBackup);
    if (context.Options.IsCopy() && !zeduOwnSave)
        return;
    if (!services.IsInClipLibraryFolder(file) && !(zedu && IsRevoveZeduFile(file))) {
        if (!zedu) {
            doc.SetStateFlags({sfNeverSaved, sfReopenedSafeCopy}, false);
            doc.SetFormat(context.Options.Format);
            doc.SetStateFlag(sfSavedUnderName, true);
        }
        services.AddRecentFile(file);
    }
    if (zedu && !IsRevoveZeduFile(file))
        return;
    doc.SetModified(false);
    if (!(GetEditOptions().EditFlags() & kEditFlagKeepHistoryOnSave))
        DiscardUndoEntries(doc);
    doc.History().SavedMarker = doc.History().Index();
}

void FinishFileSave(TSaveContext &context, uint8_t result)
{
    bool written = result == kSaveSucceeded;
    SavingServices &services = GetSavingServices();
    if (written && DriverWritesFile(context))
        services.DocumentFileReplaced(context.Doc, context.FileName);
    if (written && !context.Options.IsHtml())
        UpdateSavedDocument(context);
    if (SaveShowsProgress(context))
        services.EndProgress(written);
    if (written && services.IsInClipLibraryFolder(context.FileName))
        services.RefreshClipLibrary();
    GetInterfaceUpdates().RequestUIUpdate();
}

// Rows without cell edges (new tables) get them spaced over the first section's text
// width, so that formats which store edges can write them.
void FixTableWidths(TSaveContext &context)
{
    TDoc &doc = context.Doc;
    const TDocSavingOptions &options = context.Options;
    if ((options.Flags & SaveFlagSelectedShapes) || doc.TableRowHandleCount() == 0)
        return;
    if (!(options.IsHtml() || options.Format < dfText) || !IsWholeCellRange(doc, options.Range))
        return;
    std::vector<TTableRow *> rows;
    for (ObjectHandle handle = 1; handle <= doc.TableRowHandleCount(); ++handle)
        if (TTableRow *row = doc.TableRow(handle))
            rows.push_back(row);
    const int32_t width = doc.Sections().empty() ? 0 : doc.Sections()[0]->PageSetup.TextWidth;
    DistributeColumnsEvenly(rows, width, true);
    context.TableWidthsFixed = true;
}

WideString FormatNameOf(const TDocSavingOptions &options)
{
    return platform::Utf8ToWide(
        std::string(options.IsHtml() ? std::string_view("HTML") : DocFormatName(options.Format)));
}

WideString TargetName(const TDoc &doc, const TDocSavingOptions &options)
{
    if (!options.ToFile())
        return platform::Utf8ToWide(std::string(DocFormatName(options.Format)));
    return options.FileName.empty() ? doc.GetFilePath() : options.FileName;
}

// The word formats keep a page count among the document's properties. A selection saved as
// a file keeps the stored count: the whole document's pages are not the selection's.
bool RecordsPageCount(const TDoc &doc, const TDocSavingOptions &options)
{
    return options.ToFile() && !options.IsHtml() && !doc.StateFlag(sfSavingSelection) &&
           (options.Format == dfDoc || options.Format == dfDocx);
}

} // namespace

FileResult SaveDocument(TDoc &doc, const TDocSavingOptions &options)
{
    TSaveContext context(doc, options);
    context.FileName = TargetName(doc, options);
    if (!CanWriteFormat(options.Format, options.IsHtml()))
        return FileResult::Failed(
            {kTextThisVersionOfQuillmarDoesntSupport, {FormatNameOf(options)}});
    if (!options.ToFile() && options.TargetBuffer == nullptr)
        return FileResult::Failed({kTextErrorWritingFile, {context.FileName}});
    TWriterProc writer = RegisteredWriter(WriterEntryFor(options.Format, options.IsHtml()));
    DecideNoteStories(context);
    FixTableWidths(context);
    StateFlagScope saving(doc, {sfSaving});
    doc.LastSavedBy = GetDocumentSettings().Options().UserName;
    if (RecordsPageCount(doc, options))
        RecordLaidOutPageCount(doc);
    if (options.ToFile())
        BeginFileSave(context);
    uint8_t result = kSaveFailed;
    {
        OwnZoomScope ownZoom(doc);
        DecimalPointScope decimalPoint;
        result = WriteOutput(context, writer);
    }
    if (options.ToFile()) {
        FinishFileSave(context, result);
        ReleaseScratchMemory(std::move(context.SaveBuffer));
    }
    if (result == kSaveSucceeded)
        return FileResult::Success();
    if (context.WriteFailure)
        return FileResult::Failed(*context.WriteFailure);
    if (context.FailureAsked)
        return FileResult::Cancelled();
    // The writer failed without a failed write to tell of: still a failure, not a cancel.
    return FileResult::Failed({kTextErrorWritingFile, {context.FileName}});
}

TTextRange MainTextRange(const TDoc &doc)
{
    TTextRange range;
    int32_t last = doc.MainCount() - 1;
    MakeRange(0, 0, last, doc.ParagraphAt(last)->Length(), range);
    return range;
}

bool IsWholeCellRange(const TDoc &doc, const TTextRange &range)
{
    if (!IsParInTable(doc, range.Start.Par))
        return true;
    TTextRange cell;
    GetCellRange(doc, range.Start.Par, cell);
    return ComparePos(range.End, cell.End) >= 0;
}
