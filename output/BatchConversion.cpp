/*
 * Converts a list of documents one after another into a single target format. ValidateBatchInput
 * builds the sorted list from the chosen types, and RunBatchConversion then takes that list,
 * derives a target path for each file, loads the document without a window and writes it through
 * the saving driver or the ePub writer. The first failed load or save, or a cancelled password,
 * ends the run, while the files already written stay and remain counted. The error code passed to
 * the filesystem calls keeps them from throwing, and its value is not examined.
 */
#include "output/BatchConversion.h"

#include "document/PassStateFlags.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "embedded/UITextIds.h"
#include "files/DocumentFileState.h"
#include "files/DocumentLoader.h"
#include "files/EncryptionPasswords.h"
#include "files/FileCommandHost.h"
#include "files/LoadStateFlags.h"
#include "files/SavingDriver.h"
#include "output/EbookExport.h"
#include "output/EpubWriter.h"
#include "platform/Unicode.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Indexed by the request's destination, so the order must match kBatchDestinationNames. The -1
// stands for EPUB, which has its own writer instead of a saving format.
constexpr int32_t kDestinationFormats[] = {dfRtf, dfDoc, dfDocx, dfEncrypted, dfText, -1};
// Loaded as for an open window (the last paragraph completed), with no question about a
// file in use and no spelling work scheduled for a document nobody sees.
constexpr std::initializer_list<TStateFlag> kBatchLoadFlags = {
    sfTableTemplateCopy, sfCompleteLastPar, sfSpellingHooksSuspended};

fs::path PathOf(const WideString &path)
{
    return fs::path(platform::WideToUtf8(path));
}

WideString Wide(const fs::path &path)
{
    return platform::Utf8ToWide(path.string());
}

bool Hidden(const fs::path &path)
{
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

// Compares the whole last extension with its dot, so ".doc" does not match "a.docx", while "A.DOC"
// does match.
bool SameExtension(const fs::path &path, std::u16string_view extension)
{
    return QString::fromStdString(path.extension().string())
               .compare(QString::fromStdU16String(WideString(extension)), Qt::CaseInsensitive) == 0;
}

void Collect(const fs::path &folder, std::u16string_view extension, bool subfolders,
             std::vector<WideString> &out)
{
    // A folder that cannot be opened yields an empty iteration through the error code, so it adds
    // no files.
    std::error_code error;
    std::vector<fs::path> entries;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, error))
        if (!Hidden(entry.path()))
            entries.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(entries.begin(), entries.end());
    // Linked folders are not entered, because a link back to a parent would make the recursion go
    // round in circles.
    if (subfolders)
        for (const fs::path &entry : entries)
            if (fs::is_directory(entry, error) && !fs::is_symlink(entry, error))
                Collect(entry, extension, subfolders, out);
    for (const fs::path &entry : entries)
        if (fs::is_regular_file(entry, error) && SameExtension(entry, extension))
            out.push_back(Wide(entry));
}

// Rebuilds the file's place below the source folder under the destination: with source /a,
// destination /b and RTF, /a/x/r.doc becomes /b/x/r.rtf.
WideString OutputPath(const TBatchRequest &request, const WideString &file)
{
    const fs::path relative = PathOf(file).lexically_relative(PathOf(request.SourceFolder));
    fs::path target = PathOf(request.DestFolder) / relative;
    AnsiString extension(kBatchDestinationNames[static_cast<size_t>(request.Destination)]);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    target.replace_extension("." + extension);
    return Wide(target.lexically_normal());
}

bool ExportEpub(TDoc &doc, const WideString &target)
{
    TEbookInfo info;
    info.Title = doc.Properties.Title;
    if (info.Title.empty())
        info.Title = Wide(PathOf(target).stem());
    info.Author = doc.Properties.Author;
    info.Subject = doc.Properties.Subject;
    info.Description = doc.Properties.Description;
    info.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdU16String();
    if (!ExportDocumentAsEpub(doc, target, info))
        return false;
    // The converter's result is ignored: once the ePub is written the export counts as done,
    // whether or not a converter was started.
    RunKindleGen(target);
    return true;
}

} // namespace

std::vector<WideString> CollectBatchFiles(const WideString &folder, std::u16string_view extension,
                                          bool subfolders)
{
    std::vector<WideString> files;
    Collect(PathOf(folder), extension, subfolders, files);
    return files;
}

// With no type chosen the caller's list is left as it was; after that check it is replaced, and it
// is empty when the second message comes back.
std::optional<UserMessage> ValidateBatchInput(const TBatchRequest &request,
                                              std::vector<WideString> &files)
{
    if (std::none_of(request.Types.begin(), request.Types.end(), [](bool on) { return on; }))
        return UserMessage{kTextPleaseChooseAtLeastOneDocument, {}};
    files.clear();
    for (size_t type = 0; type < request.Types.size(); ++type)
        if (request.Types[type]) {
            const std::vector<WideString> found = CollectBatchFiles(
                request.SourceFolder, kBatchSourceExtensions[type], request.Subfolders);
            files.insert(files.end(), found.begin(), found.end());
        }
    // Sorting the joined list replaces the subfolders-first order of the single searches, and
    // unique needs equal paths side by side.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (files.empty())
        return UserMessage{kTextTheSpecifiedSourceFolderDoesntContain, {}};
    return std::nullopt;
}

TBatchOutcome RunBatchConversion(const TBatchRequest &request, const std::vector<WideString> &files,
                                 const BatchProgress &progress)
{
    TBatchOutcome outcome;
    // Canonical forms of all the sources are gathered before anything is written, so that a target
    // is recognised even when its path is spelled differently.
    std::set<fs::path> sources;
    std::error_code error;
    for (const WideString &file : files)
        sources.insert(fs::weakly_canonical(PathOf(file), error));
    const int32_t format = kDestinationFormats[static_cast<size_t>(request.Destination)];
    // Unset means not asked yet, which an empty string could not tell apart from an empty
    // password.
    std::optional<AnsiString> password;
    const int32_t n = static_cast<int32_t>(files.size());
    for (int32_t i = 0; i < n; ++i) {
        const WideString &file = files[static_cast<size_t>(i)];
        // A file gone since the list was made is skipped without being counted, though its number
        // in the progress text is used up.
        if (!fs::exists(PathOf(file), error))
            continue;
        if (progress)
            progress({kTextConvertingDocumentOf,
                      {platform::Utf8ToWide(std::to_string(i + 1)),
                       platform::Utf8ToWide(std::to_string(n)), file}});
        const WideString target = OutputPath(request, file);
        // The weak form also resolves a target that does not exist yet. With r.doc and r.rtf both
        // listed, RTF chosen and the destination equal to the source, both lead to r.rtf, so both
        // are left out.
        if (sources.count(fs::weakly_canonical(PathOf(target), error))) {
            ++outcome.LeftOut;
            continue;
        }
        std::unique_ptr<TDoc> doc = LoadFileWithoutWindow(file, dfDetect, kBatchLoadFlags);
        if (!doc) {
            outcome.Stopped = true;
            break;
        }
        doc->UpdateListLabelsIfStale();
        // The relative path may lead through subfolders that the destination does not have yet.
        fs::create_directories(PathOf(target).parent_path(), error);
        bool written = false;
        if (format < 0) {
            written = ExportEpub(*doc, target);
        } else {
            if (format == dfEncrypted) {
                // The first document to get this far brings up the question, and the answer is
                // read back from its file state; later documents receive that same password
                // without asking.
                if (!password) {
                    if (!GetFileCommandHost().AskPasswordForSaving(*doc)) {
                        outcome.Stopped = true;
                        break;
                    }
                    password = FileStateOf(*doc).ProtectedPassword;
                } else {
                    SetDocumentProtectedPassword(*doc, *password);
                }
            }
            TDocSavingOptions saving;
            saving.Format = format;
            // Encoding and line ends are taken from each loaded document, not from the request.
            saving.TextEncoding = doc->TextEncoding();
            saving.LineEndStyle = doc->LineEnds();
            saving.FileName = target;
            saving.Range = MainTextRange(*doc);
            saving.Flags = SaveFlagCopy;
            written = static_cast<bool>(SaveDocument(*doc, saving));
        }
        if (!written) {
            outcome.Stopped = true;
            break;
        }
        ++outcome.Converted;
    }
    return outcome;
}
