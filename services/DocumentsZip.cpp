/*
 * Gives each document a file that can be handed on and packs those files into an archive.
 * SaveTransferCopies decides between the document's own file and a temporary copy, and its list
 * must later go to DeleteTransferCopies so that the copies are removed.
 */
#include "services/DocumentsZip.h"

#include "document/TDoc.h"
#include "files/SaveCommands.h"
#include "foundation/FolderPaths.h"
#include "foundation/TZipFile.h"
#include "foundation/TempFiles.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <string>

namespace {

WideString DocumentFileName(const TDoc &doc)
{
    return ExtractFileName(doc.Path().empty() ? doc.MakeUntitledFileName() : doc.Path());
}

// The document's name in the temporary folder, or a fresh name with its extension when a
// file of that name is there already.
WideString TransferCopyName(const TDoc &doc)
{
    const WideString name = GetTempFolder() + DocumentFileName(doc);
    return FileExists(name) ? MakeTempFileName(FileExtension(name)) : name;
}

} // namespace

FileResult SaveTransferCopies(const std::vector<TDoc *> &docs, std::vector<TransferFile> &files)
{
    files.clear();
    for (TDoc *doc : docs) {
        TransferFile file{doc->Path(), DocumentFileName(*doc), false};
        // A document whose file has vanished from disk is copied too, even when it has no changes.
        if (doc->IsModifiedOrUntitled() || !FileExists(doc->Path())) {
            file.Path = TransferCopyName(*doc);
            file.TemporaryCopy = true;
            FileResult saved = SaveAsFile(*doc, file.Path, false);
            if (!saved) {
                // The failed copy is not in the list yet, so its partial file is removed here and
                // the earlier copies by the next call.
                std::remove(platform::WideToUtf8(file.Path).c_str());
                DeleteTransferCopies(files);
                files.clear();
                return saved;
            }
        }
        files.push_back(std::move(file));
    }
    return FileResult::Success();
}

void DeleteTransferCopies(const std::vector<TransferFile> &files)
{
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        if (it->TemporaryCopy)
            std::remove(platform::WideToUtf8(it->Path).c_str());
}

FileResult SaveDocumentsAsZip(const std::vector<TDoc *> &docs, const WideString &archive)
{
    TZipFile zip;
    // The archive is opened first, so no copies are made when that fails.
    Status status = zip.CreateArchive(archive);
    if (!status)
        return FileResult::Failed(status.message());
    std::vector<TransferFile> files;
    FileResult copies = SaveTransferCopies(docs, files);
    if (!copies)
        return copies;
    for (const TransferFile &file : files)
        if (!(status = zip.AddFile(file.Path, file.EntryName)))
            break;
    // The copies go whether or not adding worked. They are gone before Finish runs, so AddFile
    // must have taken in their contents by then.
    DeleteTransferCopies(files);
    // An archive left unfinished never replaces the file of its name.
    if (status)
        status = zip.Finish();
    return status ? FileResult::Success() : FileResult::Failed(status.message());
}

WideString ProposedZipName(const std::vector<TDoc *> &docs)
{
    if (docs.size() == 1) {
        const WideString name = DocumentFileName(*docs.front());
        // "letter.docx" becomes "letter.zip".
        return name.substr(0, name.size() - FileExtension(name).size()) + u".zip";
    }
    return platform::Utf8ToWide(std::to_string(docs.size()) + "_files.zip");
}
