#pragma once
// Open documents handed on as files: each document that has no file of its own yet, or
// has changes, is saved as a copy in the temporary folder for the time of the transfer;
// the others are handed on as their own files. The ZIP archive of documents is made so.
#include "files/FileResult.h"
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

struct TransferFile
{
    WideString Path;
    WideString EntryName;       // the document's file name part
    bool TemporaryCopy = false; // deleted after the transfer
};

// The file of each document in order; fails as the save of a copy failed (the copies
// made are deleted then).
FileResult SaveTransferCopies(const std::vector<TDoc *> &docs, std::vector<TransferFile> &files);
void DeleteTransferCopies(const std::vector<TransferFile> &files);

// Writes the documents into a new archive under their file names (a repeated name is
// numbered). A failure leaves the archive's path as it was.
FileResult SaveDocumentsAsZip(const std::vector<TDoc *> &docs, const WideString &archive);

// The archive name offered for the documents: one document's file name with ".zip" in
// place of its extension, several "<count>_files.zip".
WideString ProposedZipName(const std::vector<TDoc *> &docs);
