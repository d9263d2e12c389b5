// The dispatcher's document project: opening one in place of the open documents and
// writing its file for them.
#include "embedded/UITextIds.h"
#include "services/dispatcher/TDocDispatcher.h"

#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "files/FileCommandFlags.h"
#include "files/FileFailures.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/StringCompare.h"
#include "services/dispatcher/DispatcherHost.h"
#include "services/dispatcher/DocProjectText.h"

#include <fstream>
#include <iterator>

namespace {

constexpr std::streamsize kMaxProjectBytes = 1 << 20; // far more than 100 paths

enum class ReadResult
{
    Read,
    Missing,
    Failed,
};

// A file that cannot be opened counts as Missing, whatever the cause. The size is compared after
// the whole file has been read: exactly 1048576 bytes still pass, one more gives Failed. The bytes
// are filled in that case too, so use them only after Read.
ReadResult ReadProjectBytes(const WideString &path, std::string &bytes)
{
    std::ifstream in(LocalPath(path), std::ios::binary);
    if (!in)
        return ReadResult::Missing;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || std::streamsize(bytes.size()) > kMaxProjectBytes)
        return ReadResult::Failed;
    return ReadResult::Read;
}

// Runs the window's own close query; a document whose window is not a TDocForm agrees without
// being asked.
bool AgreesToClose(TDoc &doc)
{
    auto *form = dynamic_cast<TDocForm *>(doc.Window());
    bool canClose = true;
    if (form)
        form->FormCloseQuery(canClose);
    return canClose;
}

} // namespace

void TDocDispatcher::SetProjectPath(const WideString &path)
{
    projectPath_ = path;
    host_.UpdateCaptions();
}

bool TDocDispatcher::SaveProject(const WideString &path)
{
    std::vector<TDoc *> all;
    for (const auto &doc : docs_)
        all.push_back(doc.get());
    return SaveProjectOf(all, path);
}

bool TDocDispatcher::SaveProjectOf(const std::vector<TDoc *> &docs, const WideString &path)
{
    std::vector<ProjectEntry> entries;
    for (TDoc *doc : docs) {
        // Leaves out documents the project could not reopen from disk, such as a restored one
        // whose file is gone.
        if (doc->StateFlag(sfNeverSaved) || doc->StateFlag(sfRevoveZedu) ||
            (IsRestored(*doc) && !FileExists(doc->Path())))
            continue;
        entries.push_back({doc->Path(), doc == active_, doc->StateFlag(sfReadOnlyByRequest)});
    }
    const std::string text = EncodeProjectText(entries);
    std::string present;
    // A missing or unreadable project file is no error here; it just leads on to the write.
    if (ReadProjectBytes(path, present) == ReadResult::Read && present == text)
        return true;
    const Status written = platform::WriteFileAtomically(LocalPath(path), text);
    if (!written)
        ShowErrorMessageFmtW(GetUIText(written.message().textId), path);
    return bool(written);
}

bool TDocDispatcher::OpenProject(const WideString &path)
{
    // OpenFile opens project names too, so an entry that names a project would come back here
    // while the loop below runs; the flag refuses it.
    if (DocDispatcherFlag(ddfOpeningProject) ||
        (!projectPath_.empty() && platform::EqualIgnoreCase(projectPath_, path)))
        return false;
    std::string bytes;
    const ReadResult read = ReadProjectBytes(path, bytes);
    if (read != ReadResult::Read) {
        ShowErrorMessageFmtW(
            GetUIText(read == ReadResult::Missing ? kTextCannotOpenFile : kTextErrorReadingFile),
            path);
        return false;
    }
    std::optional<std::vector<ProjectEntry>> entries = DecodeProjectText(bytes, path);
    if (!entries)
        return false;
    // Everyone is asked before anything closes, so a refusal by the third document leaves the
    // first two open as well.
    for (const auto &doc : docs_)
        if (!doc->StateFlag(sfRevoveZedu) && !AgreesToClose(*doc))
            return false;
    // Must come before the closing loop, because SaveProject builds its entries from docs_;
    // afterwards it would write the old project without its documents.
    if (!projectPath_.empty() && !SaveProject(projectPath_))
        return false;
    SetProjectPath(WideString());
    // Closing takes a document out of docs_, so the index runs down from the end and the positions
    // still to visit stay valid.
    for (size_t i = docs_.size(); i-- > 0;)
        if (!docs_[i]->StateFlag(sfRevoveZedu))
            CloseDocument(*docs_[i], true);
    projectPath_ = path;
    DispatcherFlagScope opening(ddfOpeningProject);
    RelocateProjectEntries(*entries, path, FileExists);
    WideString toActivate;
    for (const ProjectEntry &entry : *entries) {
        // The scope ends with each pass, so one read-only entry does not affect the next.
        DispatcherFlagScope readOnly(entry.ReadOnly ? ddfOpenReadOnly : 0u);
        // The result is ignored: an entry that fails to open does not stop the rest, and the
        // project still counts as opened.
        OpenFile(entry.Path);
        if (entry.Activate)
            toActivate = entry.Path;
    }
    // If several entries are marked active, the last one wins. When no open document matches, the
    // activation stays as the opening left it.
    if (TDoc *doc = FindOpenDocument(toActivate, true))
        SetActiveDocument(doc);
    host_.UpdateCaptions();
    host_.RequestUIUpdate();
    return true;
}
