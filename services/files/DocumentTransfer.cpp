/*
 * Hands open documents over as a zip archive or as mail attachments. Each document is first given
 * a file with its present content, either its own file or a temporary copy, and a display name at
 * the same index. The zip route packs these files; the mail route copies them into a fresh folder
 * and starts the launcher from the slot. Mailing zipped runs the zip route first and then mails
 * the single archive. The temporary copies live only for the length of one call.
 */
#include "services/files/DocumentTransfer.h"

#include "document/TDoc.h"
#include "files/FileFailures.h"
#include "files/SaveCommands.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/TZipFile.h"
#include "platform/Desktop.h"
#include "platform/ServiceSlotListing.h"
#include "platform/Unicode.h"
#include "services/files/FileMessages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Stands before mailSlot because the slot is built from it, and globals of one source file are
// constructed in order.
MailLauncher noMailLauncher;
ServiceSlot<MailLauncher> mailSlot =
    ServiceSlot<MailLauncher>::Optional("mail launcher", noMailLauncher);

constexpr char kMailLaunchFailed[] = "Error launching mail client.";

WideString Number(int64_t n)
{
    return platform::Utf8ToWide(std::to_string(n));
}

// Its file does not show what the document holds now.
bool NeedsTransferCopy(const TDoc &doc)
{
    return doc.Path().empty() || doc.StateFlag(sfNeverSaved) || doc.Modified() ||
           !FileExists(doc.Path()) || doc.StateFlag(sfHasTemporaryCopy);
}

WideString DisplayNameOf(const TDoc &doc)
{
    const WideString name = ExtractFileName(doc.Path());
    return name.empty() ? WideString(u"Document.rtf") : name;
}

// Relies on FileExtension returning the exact tail of the name, dot included, since only its
// length is used for the cut.
WideString StripExtension(const WideString &name)
{
    const WideString extension = FileExtension(name);
    return name.substr(0, name.size() - extension.size());
}

// The documents' transfer files with the names they go under.
bool PrepareFiles(const std::vector<TDoc *> &docs, TTransferList &list,
                  std::vector<WideString> &names)
{
    // On failure the copies already made are deleted here, so callers can return at once without
    // cleaning up.
    if (!SaveTransferCopies(docs, list)) {
        DeleteTransferCopies(list);
        return false;
    }
    for (const TDoc *doc : docs)
        names.push_back(DisplayNameOf(*doc));
    return true;
}

} // namespace

ServiceSlot<MailLauncher> &MailLauncherSlot()
{
    return mailSlot;
}
QM_LIST_SLOT(MailLauncherSlot)

bool SaveTransferCopies(const std::vector<TDoc *> &docs, TTransferList &list)
{
    for (TDoc *doc : docs) {
        if (!NeedsTransferCopy(*doc)) {
            // Marked not temporary: this is the user's own file, and DeleteTransferCopies must
            // leave it alone.
            list.push_back({doc->Path(), false});
            continue;
        }
        WideString copy = GetTempFolder() + DisplayNameOf(*doc);
        // Two documents both called "notes.rtf" would meet here: the second finds the first one's
        // copy and gets a generated file name. Its display name remains "notes.rtf".
        if (FileExists(copy))
            copy = MakeTempFileName(FileExtension(DisplayNameOf(*doc)));
        const FileResult saved = SaveAsFile(*doc, copy, false);
        if (!saved) {
            ReportFileFailure(saved);
            // The failed copy is not in the list yet, so DeleteTransferCopies would miss a partly
            // written file.
            std::remove(LocalPath(copy).c_str());
            return false;
        }
        list.push_back({copy, true});
    }
    return true;
}

void DeleteTransferCopies(TTransferList &list)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->Temporary)
            std::remove(LocalPath(it->Path).c_str());
    list.clear();
}

WideString ProposedZipName(const std::vector<TDoc *> &docs)
{
    // One document "notes.rtf" gives "notes.zip"; three documents give "3_files.zip".
    if (docs.size() == 1)
        return StripExtension(DisplayNameOf(*docs[0])) + u".zip";
    return Number(static_cast<int64_t>(docs.size())) + u"_files.zip";
}

bool SaveDocumentsAsZip(const std::vector<TDoc *> &docs, const WideString &archive)
{
    TZipFile zip;
    Status status = zip.CreateArchive(archive);
    TTransferList list;
    std::vector<WideString> names;
    // When the archive could not be created, no copies are made, the loop below is skipped and the
    // failure is shown at the end.
    if (status && !PrepareFiles(docs, list, names))
        return false; // the unfinished archive is dropped with the writer
    for (size_t i = 0; status && i < list.size(); ++i)
        status = zip.AddFile(list[i].Path, names[i]);
    // Runs after a failed AddFile as well, so the copies go either way; Finish is reached only
    // when every file was added.
    DeleteTransferCopies(list);
    if (status)
        status = zip.Finish();
    if (!status) {
        ShowErrorMessage(FailureText(status.message()));
        return false;
    }
    return true;
}

// Gives a name not yet in taken, comparing exactly, case included. With "a.rtf" and "a (1).rtf"
// taken, another "a.rtf" becomes "a (2).rtf". The caller must add the result to taken itself.
WideString MailAttachmentName(const WideString &displayName, const std::vector<WideString> &taken)
{
    const WideString name = ExtractFileName(displayName);
    auto isTaken = [&taken](const WideString &candidate) {
        return std::find(taken.begin(), taken.end(), candidate) != taken.end();
    };
    if (!isTaken(name))
        return name;
    const WideString extension = FileExtension(name);
    const WideString base = StripExtension(name);
    for (int64_t n = 1;; ++n) {
        WideString candidate = base + u" (" + Number(n) + u")" + extension;
        if (!isTaken(candidate))
            return candidate;
    }
}

bool SendFilesToMailRecipient(const std::vector<WideString> &displayNames,
                              const std::vector<WideString> &paths)
{
    // The attachments need copies of their own, because callers delete their transfer files or
    // archive as soon as this returns.
    const WideString folder = CreateUniqueTempFolder();
    std::vector<WideString> taken;
    std::vector<AnsiString> attachments;
    for (size_t i = 0; i < paths.size() && i < displayNames.size(); ++i) {
        const WideString name = MailAttachmentName(displayNames[i], taken);
        taken.push_back(name);
        const WideString target = folder + name;
        std::error_code error;
        // Without options copy_file fails on an existing target, so the names within the folder
        // have to differ.
        std::filesystem::copy_file(LocalPath(paths[i]), LocalPath(target), error);
        if (error) {
            ShowErrorMessage(kMailLaunchFailed);
            return false;
        }
        attachments.push_back(LocalPath(target));
    }
    // The folder stays for the program's exit clean-up: the mail program reads the files
    // after we return.
    if (!MailLauncherSlot().Get().StartMail(attachments)) {
        ShowErrorMessage(kMailLaunchFailed);
        return false;
    }
    return true;
}

bool EmailDocuments(const std::vector<TDoc *> &docs)
{
    TTransferList list;
    std::vector<WideString> names;
    if (!PrepareFiles(docs, list, names))
        return false;
    std::vector<WideString> paths;
    for (const TTransferFile &file : list)
        paths.push_back(file.Path);
    const bool sent = SendFilesToMailRecipient(names, paths);
    DeleteTransferCopies(list);
    return sent;
}

bool EmailDocumentsZipped(const std::vector<TDoc *> &docs)
{
    const WideString name = ProposedZipName(docs);
    WideString archive = GetTempFolder() + name;
    // Only the file on disk gets the generated name; the recipient still sees the proposed one,
    // which is passed on as the display name.
    if (FileExists(archive))
        archive = MakeTempFileName(u".zip");
    if (!SaveDocumentsAsZip(docs, archive))
        return false;
    const bool sent = SendFilesToMailRecipient({name}, {archive});
    std::remove(LocalPath(archive).c_str());
    return sent;
}

// Each file gets its own option: two files give --attach, first, --attach, second.
bool DesktopMailLauncher::StartMail(const std::vector<AnsiString> &attachments)
{
    std::vector<AnsiString> arguments;
    for (const AnsiString &file : attachments) {
        arguments.push_back("--attach");
        arguments.push_back(file);
    }
    return platform::StartDetachedProgram("xdg-email", arguments, {});
}
