/*
 * Writes a document under another name and format while the open document keeps its own.
 * FileSaveCopyAs asks for a name until it is not that of another open document, then WriteCopyAs
 * changes the document's format, password and encoding for the time of the save. A
 * KeptSaveSettings object taken at the start puts them back on whichever return is reached.
 */
#include "files/CopyCommands.h"

#include "document/InterfaceUpdates.h"
#include "document/OpenDocuments.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/DocumentFileState.h"
#include "files/FileCommandHost.h"
#include "files/SaveCommands.h"
#include "files/SavingServices.h"
#include "foundation/FolderPaths.h"
#include "platform/StringCompare.h"

namespace {

constexpr char16_t kSaveCopyTitle[] = u"Save Copy As";

} // namespace

KeptSaveSettings::KeptSaveSettings(TDoc &doc)
    : doc_(doc), format_(doc.Format()), encoding_(doc.TextEncoding()), lineEnds_(doc.LineEnds()),
      hasPassword_(FileStateOf(doc).HasPassword), password_(FileStateOf(doc).ProtectedPassword),
      properties_(doc.Properties)
{
}

// Writes through the kept reference, so the document has to outlive this object.
KeptSaveSettings::~KeptSaveSettings()
{
    doc_.SetFormat(format_);
    doc_.SetTextEncoding(encoding_, lineEnds_);
    DocumentFileState &state = FileStateOf(doc_);
    state.HasPassword = hasPassword_;
    state.ProtectedPassword = password_;
    doc_.Properties = properties_;
}

bool RefuseOtherOpenDocumentName(const TDoc &doc, const WideString &name)
{
    // The document's own path counts as open too, so it is let through first, ignoring case.
    if (platform::EqualIgnoreCase(name, doc.Path()) || !GetOpenDocuments().IsOpenDocumentPath(name))
        return false;
    GetFileCommandHost().Tell(OpenDocumentOverwriteText(name), mtWarning);
    return true;
}

uint8_t WriteCopyAs(TDoc &doc, const WideString &name, int32_t format, bool addRecent)
{
    // Taken before the password question and the format change, so that cancelling at a later step
    // still undoes the earlier ones.
    const KeptSaveSettings kept(doc);
    FileCommandHost &host = GetFileCommandHost();
    if (format == dfEncrypted) {
        if (!host.AskPasswordForSaving(doc))
            return kFileNotSaved;
        FileStateOf(doc).HasPassword = true;
    }
    doc.SetFormat(format);
    if (format == dfText && !ChooseTextEncoding(doc, nullptr))
        return kFileNotSaved;
    if (!SaveAsFile(doc, name, false))
        return kFileNotSaved;
    if (addRecent)
        GetSavingServices().AddRecentFile(name);
    GetInterfaceUpdates().RequestUIUpdate();
    return kFileSaved;
}

uint8_t FileSaveCopyAs(TDoc &doc)
{
    const WideString own = doc.StateFlag(sfRevoveZedu) ? doc.MakeUntitledFileName() : doc.Path();
    TSaveDialogRequest request{
        kSaveCopyTitle,
        IncludeTrailingBackslash(GetFileCommandHost().Settings().DocumentsFolder) +
            ExtractFileName(own),
        doc.Format(), false};
    // After a refusal the same request goes back to the dialog; cancelling there is the way out.
    do {
        if (!GetFileCommandHost().ShowSaveDialog(request))
            return kFileNotSaved;
    } while (RefuseOtherOpenDocumentName(doc, request.FileName));
    return WriteCopyAs(doc, request.FileName, request.Format, true);
}
