/*
 * Decides how a document reaches its file: rewritten in place, written under another name, moved,
 * or copied without changing the document's identity. FileSave passes through SaveByState, which
 * turns to FileSaveAs when the own file cannot simply be replaced. FileSaveAs settles name and
 * format, in the dialog if asked, then SaveAsWithoutDialog puts its questions and makes the backup
 * before WriteUnderName writes. A format refusal there leads back into FileSaveAs with the dialog,
 * so these functions are mutually recursive. Cancelling gives kFileNotSaved, and a failed write
 * gives kFileNotCreated with path and revision put back.
 */
#include "files/SaveCommands.h"

#include "document/DocumentPlaces.h"
#include "document/InterfaceUpdates.h"
#include "document/OpenDocuments.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "embedded/UITextIds.h"
#include "files/BackupCopies.h"
#include "files/DocumentFileState.h"
#include "files/EncryptionPasswords.h"
#include "files/FileCommandFlags.h"
#include "files/FileCommandHost.h"
#include "files/FileFailures.h"
#include "files/FileTransfer.h"
#include "files/SafeCopy.h"
#include "files/SaveFormatCheck.h"
#include "files/SavingDriver.h"
#include "files/SavingServices.h"
#include "foundation/FileFacts.h"
#include "foundation/FolderPaths.h"
#include "foundation/ModalResult.h"
#include "foundation/RemovableDrive.h"
#include "foundation/text/LocalDateTime.h"
#include "foundation/text/TextArgs.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kEditedElsewhereEntry = 1; // the optional message "has been edited by another ..."
constexpr int32_t kMaxEncodingSample = 131072;

const FileCommandSettings &Settings()
{
    return GetFileCommandHost().Settings();
}

bool StartsWithFolder(const WideString &path, const WideString &folder)
{
    const WideString prefix = IncludeTrailingBackslash(folder);
    return !prefix.empty() && platform::StartsWithIgnoreCase(path, prefix);
}

bool BatchConversionRunning()
{
    return GetSavingServices().BatchConversionRunning();
}

TDocSavingOptions FileTargetOptions(const TDoc &doc, const WideString &file, int32_t format,
                                    uint8_t flags)
{
    TDocSavingOptions options;
    options.Range = MainTextRange(doc);
    options.Format = format;
    options.TextEncoding = doc.TextEncoding();
    options.LineEndStyle = doc.LineEnds();
    options.Flags = flags;
    options.FileName = file;
    options.RetryWriting = RetryThroughHost;
    return options;
}

void FinishWrittenFile(TDoc &doc, const WideString &file)
{
    FileStateOf(doc).SizeAtOpening = GetFileSizeByName(file);
    GetFileCommandHost().StoreEditingTime(doc);
}

// The document's own file, rewritten after a backup of its previous version.
uint8_t SaveIntoOwnFile(TDoc &doc)
{
    const WideString file = doc.Path();
    if (!FileExists(file))
        return FileSaveAs(doc, file, false);
    // The backup comes first, and without it the old version is not overwritten: a false result
    // ends the save before the driver runs.
    if (!MakeBackupCopy(&doc, {}, 0, Settings().Backup))
        return kFileNotSaved;
    DocumentFileState &state = FileStateOf(doc);
    // Raised before the write, so that the driver sees the new number, and lowered again if the
    // write fails.
    ++state.Revision;
    if (!SaveDocument(doc, FileTargetOptions(doc, file, doc.Format(), 0))) {
        --state.Revision;
        return kFileNotCreated;
    }
    FinishWrittenFile(doc, file);
    return kFileSaved;
}

// The dialog after a refused Save; a cancelled dialog lets the format question come again.
uint8_t SaveAsAfterRefusal(TDoc &doc, const WideString &offered)
{
    const uint8_t result = FileSaveAs(doc, offered, true);
    if (result == kFileNotSaved)
        doc.SetStateFlag(sfFormatLossAnswered, false);
    return result;
}

uint8_t SaveInOtherFormat(TDoc &doc, const WideString &name)
{
    // The flag makes OfferedSaveAs preselect the default format in place of the refused one, and
    // is cleared once the dialog and the save it leads to are over.
    doc.SetStateFlag(sfFormatReplaced, true);
    const uint8_t result =
        SaveAsAfterRefusal(doc, WithFormatExtension(name, Settings().DefaultFormat));
    doc.SetStateFlag(sfFormatReplaced, false);
    return result;
}

// The document was read from a copy of a file that another program held.
uint8_t SaveOverHeldFile(TDoc &doc)
{
    const int fd = ::open(LocalPath(doc.Path()).c_str(), O_RDONLY | O_CLOEXEC);
    FileCommandHost &host = GetFileCommandHost();
    if (fd < 0) {
        host.Tell(FormatUIText(kTextCannotOpenFile, {platform::WideToUtf8(doc.Path())}), mtWarning);
        return FileSaveAs(doc, {}, true);
    }
    ::close(fd);
    const int32_t answer = host.AskOnce(
        FormatUIText(kTextDocumentHasBeenEditedByAnother, {platform::WideToUtf8(doc.Path())}),
        kEditedElsewhereEntry);
    // Yes writes over the same name without the dialog, which would refuse it through RefusedName;
    // WriteUnderName then clears sfOpenedFromCopy, so this question does not come up at the next
    // Save.
    if (answer == mrYes)
        return FileSaveAs(doc, doc.Path(), false);
    return answer == mrNo ? FileSaveAs(doc, {}, true) : kFileNotSaved;
}

// The order decides which answer a document with several flags gets: one opened from a copy gets
// the held-file question even if it is also read-only. Only a document that passes every test is
// rewritten in place.
uint8_t SaveByState(TDoc &doc)
{
    if (doc.StateFlag(sfOpenedFromCopy))
        return SaveOverHeldFile(doc);
    if (doc.StateFlag(sfReadOnly)) {
        GetFileCommandHost().Tell("Document \"" + platform::WideToUtf8(doc.Path()) +
                                      "\" was opened as read-only.",
                                  mtInformation);
        return FileSaveAs(doc, {}, true);
    }
    const bool temporary = IsInTemporaryFolder(doc);
    if (doc.StateFlag(sfNeverSaved) || doc.StateFlag(sfReopenedSafeCopy) || temporary) {
        WideString offered;
        if (temporary)
            offered =
                IncludeTrailingBackslash(Settings().DocumentsFolder) + ExtractFileName(doc.Path());
        return SaveAsAfterRefusal(doc, offered);
    }
    if (CheckSaveFormat(doc, nullptr, doc.Format()))
        return SaveInOtherFormat(doc, doc.Path());
    return SaveIntoOwnFile(doc);
}

uint8_t SaveRevoveZedu(TDoc &doc)
{
    StateFlagScope zedu(doc, {sfSavingRevoveZedu});
    if (!SaveAsFile(doc, GetDocumentPlaces().RevoveZeduFilePath(), false))
        return kFileNotCreated;
    GetFileCommandHost().StoreEditingTime(doc);
    return kFileSaved;
}

bool CanMoveOwnFile(const TDoc &doc)
{
    return !doc.Path().empty() && !doc.StateFlag(sfNeverSaved) && FileExists(doc.Path()) &&
           !doc.StateFlag(sfReadOnly) && !doc.StateFlag(sfOpenedFromCopy) &&
           !doc.StateFlag(sfReopenedSafeCopy) && !doc.StateFlag(sfRevoveZedu);
}

// What the dialog offers: the name, the preselected format and the folder.
TSaveDialogRequest OfferedSaveAs(TDoc &doc, const WideString &fileName)
{
    const FileCommandSettings &settings = Settings();
    TSaveDialogRequest request{u"Save Document As", fileName.empty() ? doc.Path() : fileName,
                               doc.Format(), CanMoveOwnFile(doc)};
    request.OffersMoveFile = true;
    request.MovableFormat = doc.Format();
    if (doc.StateFlag(sfRevoveZedu)) {
        request.Format = settings.LastSelectionFormat;
        request.FileName = WithFormatExtension(doc.MakeUntitledFileName(), request.Format);
    } else if (doc.StateFlag(sfFormatReplaced) || !IsSavableFormat(doc.Format())) {
        request.Format = settings.DefaultFormat;
        request.FileName = WithFormatExtension(request.FileName, request.Format);
    }
    if (ExtractFileName(request.FileName).find(u'.') == WideString::npos)
        request.FileName += u'.';
    if (doc.StateFlag(sfNeverSaved) && (settings.LoadSaveOptions & lsSuggestNameFromText))
        request.FileName = doc.SuggestNameFromText(request.FileName, false);
    // Applied last, so that it replaces the folder of whichever name came out above: with C:\Out
    // as the last folder, C:\Docs\a.rtf is offered as C:\Out\a.rtf.
    if (!settings.SaveAsOffersOwnFolder && !settings.LastSaveFolder.empty())
        request.FileName =
            IncludeTrailingBackslash(settings.LastSaveFolder) + ExtractFileName(request.FileName);
    return request;
}

// Why the chosen name cannot be taken; empty when it can.
AnsiString RefusedName(const TDoc &doc, const WideString &name)
{
    const AnsiString utf8 = platform::WideToUtf8(name);
    // The own name is taken unless the file is held or read-only; the comparison ignores case, so
    // Report.rtf and report.rtf count as one name.
    if (platform::EqualIgnoreCase(name, doc.Path())) {
        if (doc.StateFlag(sfOpenedFromCopy))
            return "File \"" + utf8 + "\" is used by another program.";
        if (doc.StateFlag(sfReadOnly))
            return "Document \"" + utf8 + "\" was opened as read-only.";
    } else if (GetOpenDocuments().IsOpenDocumentPath(name))
        return OpenDocumentOverwriteText(name);
    return {};
}

// Runs the dialog until it gives a name that can be taken; false when cancelled.
bool RunSaveDialog(TDoc &doc, TSaveDialogRequest &request, bool &move)
{
    if (!OfferDocProperties(doc, true))
        return false;
    // The dialog's preview opens the document's own file without asking its password.
    const SaveAsPasswordPublication published(doc.Path(), doc);
    // Each refusal starts over from the offer as it was, so nothing typed or chosen in the refused
    // round remains in the request.
    for (TSaveDialogRequest offered = request;; request = offered) {
        if (!GetFileCommandHost().ShowSaveDialog(request))
            return false;
        const AnsiString refusal = RefusedName(doc, request.FileName);
        if (refusal.empty()) {
            move = request.MoveFile && request.MoveFileApplies(request.Format) &&
                   CanMoveOwnFile(doc) && !platform::EqualIgnoreCase(request.FileName, doc.Path());
            return true;
        }
        GetFileCommandHost().Tell(refusal, mtWarning);
    }
}

// The unmodified document's file moves to the new name instead of being written again.
uint8_t MoveDocumentFile(TDoc &doc, const WideString &name)
{
    const WideString old = doc.Path();
    // The document takes the new path only after the file has moved, so a failure leaves it
    // pointing at the old file.
    if (const int error = MoveFileReplacing(old, name); error != 0) {
        GetFileCommandHost().Tell(FailureText(FileWriteFailure(kTextErrorMovingFile, name, error)),
                                  mtError);
        return kFileNotSaved;
    }
    FileCommandHost &host = GetFileCommandHost();
    host.RemoveRecentFile(old);
    doc.SetPath(name);
    host.UpdateDocWindowCaptions();
    GetSavingServices().AddRecentFile(name);
    return kFileSaved;
}

uint8_t WriteUnderName(TDoc &doc, const WideString &name, int32_t format, bool withDialog,
                       bool move)
{
    const WideString old = doc.Path();
    DocumentFileState &state = FileStateOf(doc);
    const int32_t oldRevision = state.Revision;
    const bool zedu = doc.StateFlag(sfRevoveZedu);
    // The document already carries the new path and revision while the driver writes; both are put
    // back on failure. A document with sfRevoveZedu keeps its path and is written with
    // SaveFlagCopy.
    if (!zedu)
        doc.SetPath(name);
    // A name chosen in the dialog starts a new count at 1, while a save without it counts on, so
    // revision 4 becomes 5.
    state.Revision = withDialog ? 1 : state.Revision + 1;
    if (!SaveDocument(doc, FileTargetOptions(doc, name, format, zedu ? SaveFlagCopy : 0))) {
        doc.SetPath(old);
        state.Revision = oldRevision;
        return kFileNotCreated;
    }
    // Reached with move set when the document was modified or changes its format, so that
    // MoveDocumentFile could not serve. The old file goes only after the new one has been written.
    if (move && !platform::EqualIgnoreCase(old, name))
        std::remove(LocalPath(old).c_str());
    if (zedu)
        GetFileCommandHost().StoreLastSelectionFormat(format);
    FinishWrittenFile(doc, name);
    doc.SetStateFlags({sfOpenedFromCopy, sfReadOnly}, false);
    doc.Created = doc.Revised = CurrentDateTime();
    return kFileSaved;
}

// Runs in turn the steps that may still stop the save: the plain move, the text encoding, the loss
// of formatting, the backup and the password. A cancelled step returns before WriteUnderName
// touches the target.
uint8_t SaveAsWithoutDialog(TDoc &doc, const WideString &name, int32_t format, bool withDialog,
                            bool move)
{
    // An unmodified document in its own format already matches its file, so a move needs no
    // writing and none of the questions below.
    if (move && !doc.Modified() && format == doc.Format())
        return MoveDocumentFile(doc, name);
    if (format == dfText && !ChooseTextEncoding(doc, nullptr))
        return kFileNotSaved;
    // A batch run or an internal transfer goes on without the question. After a No, the second
    // round through FileSaveAs does not ask it again, because CheckSaveFormat has set
    // sfFormatLossAnswered.
    if (!BatchConversionRunning() && !GetSavingServices().InternalTransfer() &&
        CheckSaveFormat(doc, nullptr, format))
        return SaveInOtherFormat(doc, name);
    if (!BatchConversionRunning() && FileExists(name) &&
        !MakeBackupCopy(&doc, name, bcNameAfterFile, Settings().Backup))
        return kFileNotSaved;
    const bool untitledEncrypted = doc.StateFlag(sfNeverSaved) && doc.Format() == dfEncrypted;
    if (format == dfEncrypted && withDialog && !untitledEncrypted) {
        if (!GetFileCommandHost().AskPasswordForSaving(doc))
            return kFileNotSaved;
        FileStateOf(doc).HasPassword = true;
    }
    return WriteUnderName(doc, name, format, withDialog, move);
}

} // namespace

uint8_t FileSave(TDoc &doc)
{
    if (doc.StateFlag(sfRevoveZedu))
        return SaveRevoveZedu(doc);
    // An untitled document is passed over here because RunSaveDialog offers the properties itself;
    // asking here too would show them twice.
    if (!doc.StateFlag(sfNeverSaved) && !OfferDocProperties(doc, false))
        return kFileNotSaved;
    const uint8_t result = SaveByState(doc);
    // The safe copy goes only once the file has been written; after a failed or cancelled save it
    // stays on disk.
    if (result == kFileSaved && doc.StateFlag(sfHasSafeCopy))
        DropSafeCopy(doc);
    return result;
}

uint8_t FileSaveAs(TDoc &doc, const WideString &fileName, bool withDialog)
{
    WideString name = fileName;
    int32_t format = doc.Format();
    bool move = false;
    if (withDialog) {
        TSaveDialogRequest request = OfferedSaveAs(doc, fileName);
        if (!RunSaveDialog(doc, request, move))
            return kFileNotSaved;
        name = request.FileName;
        format = request.Format;
    }
    const uint8_t result = SaveAsWithoutDialog(doc, name, format, withDialog, move);
    if (!BatchConversionRunning())
        GetFileCommandHost().UpdateDocWindowCaptions();
    GetInterfaceUpdates().RequestUIUpdate();
    return result;
}

FileResult SaveAsFile(TDoc &doc, const WideString &fileName, bool asHtml)
{
    StateFlagScope savingAsFile(doc, {sfSavingAsFile});
    TDocSavingOptions options = FileTargetOptions(doc, fileName, doc.Format(), SaveFlagCopy);
    // During an internal transfer, a selection that is not empty is written instead of the main
    // text.
    if (GetSavingServices().InternalTransfer() && !IsFragmentEmpty(&doc.Selection()))
        GetFragmentSpan(doc.Selection(), options.Range);
    // Leaves out the last paragraph mark by ending the range one paragraph earlier: an end in
    // paragraph 5 becomes the end of paragraph 4. With the end in paragraph 0 there is no earlier
    // one, and the range stays as it is.
    if (doc.StateFlag(sfFragmentWithoutLastMark) && options.Range.End.Par > 0)
        SetPosAtParEnd(doc, options.Range.End, options.Range.End.Par - 1);
    if (asHtml) {
        options.Flags = SaveFlagCopy | SaveFlagHtml;
        options.Format = dfText;
    }
    options.SourceFileName = doc.Path();
    return SaveDocument(doc, options);
}

AnsiString OpenDocumentOverwriteText(const WideString &name)
{
    return "You cannot overwrite open documents. A document with same name (\"" +
           platform::WideToUtf8(name) +
           "\") is already open from the same folder. You can either save the present "
           "document to a different name, or retain the same name for this second document "
           "by saving it to a different folder.";
}

bool RetryThroughHost(const UserMessage &failure)
{
    return GetFileCommandHost().AskToRetry(FailureText(failure));
}

bool OfferDocProperties(TDoc &doc, bool forced)
{
    // Either forced or sfPropertiesNotOffered overrides the setting, but a format from dfText
    // upwards skips the dialog and counts as accepted.
    const bool offer = (Settings().LoadSaveOptions & lsOfferProperties) || forced ||
                       doc.StateFlag(sfPropertiesNotOffered);
    if (!offer || doc.Format() >= dfText)
        return true;
    if (doc.Properties.Title.empty())
        doc.Properties.Title = doc.SuggestNameFromText({}, true);
    doc.SetStateFlag(sfPropertiesNotOffered, false);
    return GetFileCommandHost().ShowDocPropertiesDialog(doc);
}

bool ChooseTextEncoding(TDoc &doc, const TTextRange *range)
{
    if (Settings().FixedTextEncoding >= 0)
        return true;
    TTextConversionRequest request{{}, doc.TextEncoding(), doc.LineEnds()};
    const int32_t first = range ? range->Start.Par : 0;
    const int32_t last = range ? range->End.Par : doc.MainCount() - 1;
    // The limit is tested before each paragraph, so the sample can pass 131072 by the length of
    // the last one added.
    for (int32_t i = first; i <= last && request.Sample.size() <= kMaxEncodingSample; ++i) {
        TPar &par = *doc.ParagraphAt(i);
        // The paragraph mark is cut off here and a carriage return put in its place: a paragraph
        // of 6 characters including its mark gives 5 characters and a return.
        const int32_t n = par.Length() - (par.LastChar() == scParMark ? 1 : 0);
        ScopedPlainText text(par);
        request.Sample.append(text.Text(), n);
        request.Sample += u'\r';
    }
    if (!GetFileCommandHost().ShowTextConversionDialog(doc, request))
        return false;
    doc.SetTextEncoding(request.Encoding, request.LineEnds);
    return true;
}

void ApplyReadOnlyState(TDoc &doc)
{
    doc.SetStateFlag(sfReadOnlyByRequest, true);
    struct stat info
    {
    };
    const AnsiString path = LocalPath(doc.Path());
    // Adds the owner's write bit and keeps the other mode bits, so 0444 becomes 0644; a document
    // that is now read-only leaves its file as it is.
    if (!doc.StateFlag(sfReadOnly) && FileExists(doc.Path()) && ::stat(path.c_str(), &info) == 0)
        ::chmod(path.c_str(), info.st_mode | S_IWUSR);
}

bool IsInTemporaryFolder(const TDoc &doc)
{
    const FileCommandSettings &settings = Settings();
    return StartsWithFolder(doc.Path(), settings.InternetCacheFolder) ||
           StartsWithFolder(doc.Path(), settings.TemporaryFolder);
}
