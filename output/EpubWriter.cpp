// The ePub writer's frame: the settings, the writing runs, each in a temporary folder of its
// own, and the packing of the last run's files. The document, its undo history and its view
// mode stay as they were.
#include "output/EpubWriter.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/tables/TableQueries.h"
#include "embedded/UITextIds.h"
#include "files/ExportLayout.h"
#include "foundation/GuidText.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/ZipFolder.h"
#include "foundation/archives/ZipHandOffs.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/EpubChapterCutting.h"
#include "output/EpubFonts.h"
#include "output/EpubNavigation.h"
#include "output/EpubPackageDocument.h"
#include "output/EpubPreparation.h"
#include "output/EpubRun.h"
#include "platform/AtomicFile.h"
#include "platform/JpegEncoder.h"
#include "platform/Unicode.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>

using epub_cutting::CutMainText;
using epub_cutting::CutNotes;
using epub_cutting::HasNotes;
using epub_cutting::IsMerged;
using epub_fonts::CollectFonts;
using epub_navigation::BuildNcx;
using epub_package::BuildOpf;
using epub_package::kCoverPage;
using epub_preparation::FindCover;
using epub_preparation::FindTargets;

namespace {

namespace fs = std::filesystem;

// The five masks belong to three different option words: the first three are tested against
// LoadSave.Flags, the fourth against General.FlagsDOn and the last against General.FlagsDOff.
constexpr int32_t kFlagSaveMargins = 0x400;
constexpr int32_t kFlagContinuousNotes = 0x800;
constexpr int32_t kFlagEncloseNoteRefs = 0x1000;
constexpr int32_t kFlagsDOnLimitSize = 0x4000;
constexpr int32_t kFlagsDOffManualLists = 0x80;

// Items are parted by a double bar and empty ones are dropped, so "A||||B||" gives A and B. A
// single bar stays part of its item.
std::vector<WideString> SplitBars(const WideString &list)
{
    std::vector<WideString> out;
    size_t start = 0;
    // After a trailing "||" start equals the size. find and substr both accept that position, so
    // the last pass yields an empty item and ends the loop.
    while (start <= list.size()) {
        const size_t bar = list.find(u"||", start);
        const WideString item =
            list.substr(start, bar == WideString::npos ? WideString::npos : bar - start);
        if (!item.empty())
            out.push_back(item);
        if (bar == WideString::npos)
            break;
        start = bar + 2;
    }
    return out;
}

// Takes one snapshot of the global options per export. Every run copies it, so the runs of one
// export can't differ in their settings.
TEpubSettings ReadSettings()
{
    const TOptionsHolder &options = GetOptionsHolder();
    const TLoadSaveOptions &ls = options.LoadSave;
    TEpubSettings s;
    s.SaveMargins = ls.Flags & kFlagSaveMargins;
    s.ContinuousNotes = ls.Flags & kFlagContinuousNotes;
    s.EncloseNoteRefs = ls.Flags & kFlagEncloseNoteRefs;
    s.LimitSize = options.General.FlagsDOn & kFlagsDOnLimitSize;
    s.ManualLists = options.General.FlagsDOff & kFlagsDOffManualLists;
    // Values out of range are pulled to the nearest end, so later code can count on 0 to 2 here
    // and 0 to 5 for the unit.
    s.FontSave = std::clamp(ls.EbookFntSave, 0, 2);
    s.MarginUnit = std::clamp(ls.EbookMargUnit, 0, 5);
    s.Margins[0] = ls.EbookMargL;
    s.Margins[1] = ls.EbookMargR;
    s.Margins[2] = ls.EbookMargT;
    s.Margins[3] = ls.EbookMargB;
    // Only an empty text gets the default; a margin given as "0" stays "0".
    for (AnsiString &margin : s.Margins)
        if (margin.empty())
            margin = "0.5";
    s.EmbedExceptions = SplitBars(ls.EbookFntEmbedEx);
    return s;
}

// True only when the whole file was written. The error of the folder creation is ignored because a
// missing folder makes the open fail, and the stream remembers that failure through the write.
bool SaveFile(const AnsiString &path, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show up only here. The state must
    // therefore be tested after the close.
    file.close();
    return static_cast<bool>(file);
}

// The cover page of a picture file chosen in the eBook dialog: cover.jpg on a page of its
// own before the chapters. False when the file is not a picture Qt reads.
bool WriteCoverPage(TEpubRun &run)
{
    if (run.CoverFile.empty())
        return false;
    QImage image(QString::fromStdU16String(run.CoverFile));
    if (image.isNull())
        return false;
    const AnsiString jpeg = platform::EncodeJpeg(image.convertToFormat(QImage::Format_RGB32));
    if (!SaveFile(run.Folder + "Ops/images/cover.jpg", jpeg))
        return false;
    // Registered only once the picture is on disk, and placed ahead of the items already in the
    // list.
    run.PictureItems.insert(run.PictureItems.begin(), {"cover", "images/cover.jpg", "image/jpeg"});
    // A picture taller than wide is fitted by its height, any other by its width: 600 x 800 gets
    // height:100%, while a square one gets width:100%.
    const char *fit = image.width() < image.height() ? "height:100%;max-width:100%"
                                                     : "width:100%;max-height:100%";
    // The page links cover.css, which WriteEpubFolder writes later in the same run. The title goes
    // through EpubAttr, so markup characters in it can't break the page.
    const AnsiString page =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE html PUBLIC \"-//W3C//DTD "
        "XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n<html "
        "xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"" +
        run.Language +
        "\">\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; "
        "charset=utf-8\"/>\r\n<link rel=\"stylesheet\" type=\"text/css\" "
        "href=\"cover.css\"/>\r\n<title>" +
        EpubAttr(run.Info.Title) +
        "</title>\r\n</head>\r\n<body>\r\n<p class=\"p0\"><img "
        "src=\"images/cover.jpg\" style=\"" +
        fit + "\" alt=\"cover.jpg\"/></p>\r\n</body>\r\n</html>";
    return SaveFile(run.Folder + "Ops/" + kCoverPage, page);
}

struct RunOutcome
{
    TEpubRunFacts Facts;
    Status Result = Status::Ok();
    WideString Folder; // the package's files, while they stand
};

// One writing run: the package's files in a temporary folder of their own, which the
// caller packs or removes. On failure the folder is gone already.
RunOutcome WriteEpubFolder(TDoc &doc, const TEbookInfo &info, const WideString &path, int32_t limit,
                           const TEpubRun &prepared)
{
    RunOutcome outcome;
    // Each run starts from a fresh TEpubRun and takes over only what was decided beforehand.
    // Chapters, sizes and split counts of an earlier run thus can't leak into this one; a new
    // prepared field must be copied here too.
    TEpubRun run(doc, info);
    run.Settings = prepared.Settings;
    run.Identifier = prepared.Identifier;
    run.Language = prepared.Language;
    run.CoverShape = prepared.CoverShape;
    run.CoverPar = prepared.CoverPar;
    run.CoverFullPage = prepared.CoverFullPage;
    run.CoverFile = prepared.CoverFile;
    run.FullPageShapes = prepared.FullPageShapes;
    run.TocTarget = prepared.TocTarget;
    run.TocTargetPar = prepared.TocTargetPar;
    run.StartTarget = prepared.StartTarget;
    run.MinHeading = prepared.MinHeading;
    run.NoteTexts = prepared.NoteTexts;
    run.Limit = limit;
    const WideString folder = CreateUniqueTempFolder();
    run.Folder = platform::WideToUtf8(folder);
    // File names are appended to Folder by plain concatenation, so it has to end with a slash.
    if (!run.Folder.empty() && run.Folder.back() != '/')
        run.Folder += '/';
    std::error_code error;
    fs::create_directories(run.Folder + "Ops", error);

    const TFieldRegistry &registry = doc.FieldRegistry();
    for (size_t i = 0; i < registry.Fields().size(); ++i)
        run.FieldNumber[registry.Fields()[i]] = static_cast<int32_t>(i);

    CutMainText(run);
    CutNotes(run);
    // The sentinel is no chapter: its FirstPar is one past the last exported paragraph and so
    // closes the chapter before it. With endnotes ending at paragraph 120 and footnotes at 110 it
    // is 121. Loops over real chapters stop one entry short of the end.
    TEpubChapter sentinel;
    sentinel.FirstPar =
        HasNotes(doc) ? std::max(doc.StoryLastPar(spEndnotes), doc.StoryLastPar(spFootnotes)) + 1
                      : doc.StoryLastPar(spMain) + 1;
    run.Chapters.push_back(sentinel);

    // Which real file holds each paragraph.
    run.FileOfPar.assign(static_cast<size_t>(doc.ParagraphCount()), -1);
    std::vector<size_t> files;
    // A merged chapter gets no file; its paragraphs belong to the nearest unmerged chapter before
    // it. If chapters start at 0, 10 and 25 and the second is merged, paragraphs 0 to 24 map to
    // chapter 0, and files holds 0 and 2.
    for (size_t k = 0; k + 1 < run.Chapters.size(); ++k) {
        if (IsMerged(run.Chapters[k]))
            continue;
        files.push_back(k);
        size_t next = k + 1;
        while (next + 1 < run.Chapters.size() && IsMerged(run.Chapters[next]))
            ++next;
        for (int32_t p = run.Chapters[k].FirstPar;
             p < run.Chapters[next].FirstPar && p < doc.ParagraphCount(); ++p)
            run.FileOfPar[static_cast<size_t>(p)] = static_cast<int32_t>(k);
    }

    CollectEpubFormats(run);
    CollectFonts(run);
    const bool coverPage = WriteCoverPage(run);
    // The sheet is made in two parts, this one before the chapter files and the other after them.
    // What writing the chapters adds to the run can reach only the second part.
    const AnsiString sheetStart = EpubStyleSheet(run, false);
    AnsiString coverFile = coverPage ? AnsiString(kCoverPage) : AnsiString();
    for (size_t k : files) {
        const int64_t size = WriteEpubChapterFile(run, k);
        run.TotalSize += size;
        run.LargestSize = std::max(run.LargestSize, size);
        const TEpubChapter &chapter = run.Chapters[k];
        // A full-page cover makes its chapter file the book's cover when the chapter starts with
        // the cover paragraph, or with one skipped paragraph right before it: with CoverPar 1, a
        // chapter starting at 0 counts only if paragraph 0 is skipped.
        if (run.CoverFullPage && run.CoverPar >= 0 &&
            (chapter.FirstPar == run.CoverPar ||
             (chapter.FirstPar + 1 == run.CoverPar && IsEpubSkippedPar(run, chapter.FirstPar))))
            coverFile = chapter.Name;
    }
    // cover.css is written only when there is a cover file from a full-page picture or a generated
    // page; otherwise the earlier conditions end the test without saving.
    const bool sheets =
        SaveFile(run.Folder + "Ops/style.css", sheetStart + EpubStyleSheet(run, true)) &&
        ((!run.CoverFullPage && !coverPage) || coverFile.empty() ||
         SaveFile(run.Folder + "Ops/cover.css",
                  "body{margin:0}\r\n.p0{text-indent:0;margin:0;text-align:center}"));
    const bool packageFiles =
        SaveFile(run.Folder + "Ops/content.opf", BuildOpf(run, files, coverFile)) &&
        SaveFile(run.Folder + "Ops/toc.ncx", BuildNcx(run)) &&
        SaveFile(run.Folder + "META-INF/container.xml",
                 "<?xml version=\"1.0\"?><container version=\"1.0\" "
                 "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
                 "full-path=\"Ops/content.opf\" "
                 "media-type=\"application/oebps-package+xml\"/></rootfiles></container>");
    // The message names the target path the user chose, not the temporary file. Folder stays empty
    // in the outcome, which tells the caller there is nothing to pack or remove.
    if (!sheets || !packageFiles) {
        outcome.Result = Status::Fail(kTextCannotCreateFile, {path});
        fs::remove_all(run.Folder, error);
    } else {
        outcome.Folder = folder;
    }
    // Filled after a failure as well, since the size loop reads them after each run. Runs and
    // LastLimit are left to that loop.
    outcome.Facts.SoftSplits = run.SoftSplits;
    outcome.Facts.TotalSize = run.TotalSize;
    outcome.Facts.LargestSize = run.LargestSize;
    return outcome;
}

// The note references' marks as the printed pages show them: numbers that start again on
// every page are only known once the print layout has been paginated.
std::unordered_map<ObjectHandle, WideString> PrintedNoteMarks(TDoc &doc)
{
    std::unordered_map<ObjectHandle, WideString> marks;
    std::vector<ObjectHandle> references;
    // Handles count from 1 up to and including the handle count, and a handle without a field is
    // passed over.
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
        if (const TField *field = doc.Field(h); field && field->Kind == fkNoteReference)
            references.push_back(h);
    // With no references the costly pagination is spared, and without an installed layout rebuild
    // it can't be done; both give an empty map.
    if (references.empty() || !LayoutRebuildSlot().Installed())
        return marks;
    const bool switched = doc.ViewMode() != vmPrintLayout;
    if (switched)
        doc.EnterTemporaryViewMode(vmPrintLayout);
    GetLayoutRebuild().PaginateAll(doc);
    // The marks are copied into the map before the former view mode comes back, so the result no
    // longer depends on the layout.
    for (const ObjectHandle h : references)
        marks.emplace(h, doc.Field(h)->MarkText);
    if (switched)
        doc.LeaveTemporaryViewMode(true);
    return marks;
}

} // namespace

// Settles everything the runs share in prepared, lets RunEpubSizeLoop write the package as often
// as the size limit demands, then packs the last folder.
Status ExportDocumentAsEpub(TDoc &doc, const WideString &path, const TEbookInfo &info,
                            TEpubRunFacts *facts, const TEpubCoverChoice &cover)
{
    const TEpubSettings settings = ReadSettings();
    std::unordered_map<ObjectHandle, WideString> printedMarks;
    if (!settings.ContinuousNotes)
        printedMarks = PrintedNoteMarks(doc);
    const ExportViewScope view(doc);
    doc.UpdateListLabelsIfStale();
    UpdateFieldPositions(doc);
    TEpubRun prepared(doc, info);
    prepared.Settings = settings;
    prepared.NoteTexts = std::move(printedMarks);
    prepared.Language = EpubLanguageCode(doc.GetMainLanguage());
    // A generated identifier is made once here, not per run, so repeated runs describe the same
    // book.
    prepared.Identifier =
        info.Identifier.empty() ? "QMR-" + NewGuidString() : platform::WideToUtf8(info.Identifier);
    // 10 stands for no heading found yet. Headings inside tables don't count; a document whose
    // headings are numbered 2 and 3 gets 2, one without headings gets 1.
    prepared.MinHeading = 10;
    for (int32_t p = 0; p <= doc.StoryLastPar(spMain); ++p)
        if (const int32_t h = EpubHeadingNumber(doc, p); h != 0 && !IsParInTable(doc, p))
            prepared.MinHeading = std::min(prepared.MinHeading, h);
    if (prepared.MinHeading == 10)
        prepared.MinHeading = 1;
    switch (cover.Choice) {
    case TEpubCoverChoice::FromDocument:
        FindCover(prepared);
        break;
    case TEpubCoverChoice::None:
        break;
    case TEpubCoverChoice::Picture:
        // A choice that no longer fits the document is passed over, and the book is written
        // without a cover.
        if (doc.Shape(cover.Shape) && cover.Par >= 0 && cover.Par < doc.ParagraphCount()) {
            prepared.CoverShape = cover.Shape;
            prepared.CoverPar = cover.Par;
            if (doc.ParagraphAt(cover.Par)->Length() == 2 && !IsParInTable(doc, cover.Par)) {
                prepared.CoverFullPage = true;
                prepared.FullPageShapes.insert(cover.Shape);
            }
        }
        break;
    case TEpubCoverChoice::File:
        prepared.CoverFile = cover.FileName;
        break;
    }
    FindTargets(prepared);
    // This switch is global and stays on for all runs. Any new return between here and the call
    // that turns it off would leave it set.
    SetPaletteBitmapsForEbook(true);
    Status result = Status::Ok();
    // A run's file sizes decide whether another run follows, so only the last run's files
    // are packed; the folders of the runs before are removed unpacked.
    WideString written;
    const auto removeWritten = [&written] {
        std::error_code error;
        if (!written.empty())
            fs::remove_all(platform::WideToUtf8(written), error);
        written.clear();
    };
    // Without a size limit there is a single run. With it, a largest file of 300000 bytes at limit
    // 245000 leads to a second run at 245000 * 249000 / 300000 = 203350, and so on until the files
    // fit or the largest size stops changing.
    const TEpubRunFacts measured = RunEpubSizeLoop(prepared.Settings.LimitSize, [&](int32_t limit) {
        removeWritten();
        RunOutcome outcome = WriteEpubFolder(doc, info, path, limit, prepared);
        // Only failures are stored, so a later successful run doesn't hide an earlier failed one,
        // and nothing is packed.
        if (!outcome.Result)
            result = outcome.Result;
        written = outcome.Folder;
        return outcome.Facts;
    });
    if (!written.empty() && result) {
        // The hand-off is shared state read outside this function, so it is set just for this call
        // and cleared whether or not the packing succeeds.
        GetZipHandOffs().MimetypeContent = "application/epub+zip";
        result = ZipFolder(written, path);
        GetZipHandOffs().MimetypeContent.clear();
    }
    removeWritten();
    SetPaletteBitmapsForEbook(false);
    if (facts)
        *facts = measured;
    return result;
}
