// The ePub writer's frame: what the document is prepared with, the cutting into chapter
// files, the package document, the table of contents and the packing. The preparation
// never edits the document: the cover's full-page state and the table-of-contents target
// live in the run, and breaks that stand inside a paragraph are read as starting the next
// one, so the document, its undo history and its view mode stay as they were.
#include "output/EpubWriter.h"

#include "document/DocumentFields.h"
#include "document/FieldCodes.h"
#include "document/FieldNames.h"
#include "document/LayoutRebuild.h"
#include "document/ParDisplayText.h"
#include "document/TDoc.h"
#include "document/TField.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/TShape.h"
#include "document/TableQueries.h"
#include "files/ExportLayout.h"
#include "files/xml/TXML.h"
#include "files/xml/TXmlPass.h"
#include "files/xml/XmlSwitches.h"
#include "foundation/FindFontFiles.h"
#include "foundation/FolderPaths.h"
#include "foundation/GuidText.h"
#include "foundation/PaletteBitmaps.h"
#include "foundation/TFontManager.h"
#include "foundation/TOptionsHolder.h"
#include "foundation/TempFiles.h"
#include "foundation/ZipFolder.h"
#include "foundation/ZipHandOffs.h"
#include "output/EpubRun.h"
#include "output/TEbookForm.h"
#include "platform/AtomicFile.h"
#include "platform/JpegEncoder.h"
#include "platform/Unicode.h"

#include <QImage>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kFlagSaveMargins = 0x400;
constexpr int32_t kFlagContinuousNotes = 0x800;
constexpr int32_t kFlagEncloseNoteRefs = 0x1000;
constexpr int32_t kFlagsDOnLimitSize = 0x4000;
constexpr int32_t kFlagsDOffManualLists = 0x80;
constexpr char16_t kPageBreakChar = 8;
constexpr char16_t kColumnBreakChar = 6;
constexpr const char *kCoverPage = "cover.html";

std::string Num(int64_t n)
{
    return std::to_string(n);
}

AnsiString Format3(int32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", n);
    return text;
}

std::vector<WideString> SplitBars(const WideString &list)
{
    std::vector<WideString> out;
    size_t start = 0;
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
    s.FontSave = std::clamp(ls.EbookFntSave, 0, 2);
    s.MarginUnit = std::clamp(ls.EbookMargUnit, 0, 5);
    s.Margins[0] = ls.EbookMargL;
    s.Margins[1] = ls.EbookMargR;
    s.Margins[2] = ls.EbookMargT;
    s.Margins[3] = ls.EbookMargB;
    for (AnsiString &margin : s.Margins)
        if (margin.empty())
            margin = "0.5";
    s.EmbedExceptions = SplitBars(ls.EbookFntEmbedEx);
    return s;
}

// ---- paragraphs ----------------------------------------------------------------------

bool HasNotes(const TDoc &doc)
{
    return doc.StoryCount(spFootnotes) > 0 || doc.StoryCount(spEndnotes) > 0;
}

bool InTableAfterFirst(const TDoc &doc, int32_t p)
{
    return p > 0 && IsParInTable(doc, p) && IsParInTable(doc, p - 1) && InSameTable(doc, p - 1, p);
}

int32_t HeadingLevel(const TEpubRun &run, int32_t p)
{
    if (IsParInTable(run.Doc, p))
        return 9;
    const int32_t number = EpubHeadingNumber(run.Doc, p);
    return number == 0 ? 9 : number - run.MinHeading;
}

bool IsFullPageShape(const TEpubRun &run, ObjectHandle handle)
{
    const TShape *shape = run.Doc.Shape(handle);
    return shape && !shape->IsHorizontalRule() &&
           (shape->Props.FitToTextWidth || run.FullPageShapes.count(handle) > 0);
}

bool IsFullPagePicturePar(const TEpubRun &run, int32_t p)
{
    const TPar &par = *run.Doc.ParagraphAt(p);
    if (run.Doc.StoryOfPar(p) != spMain || IsParInTable(run.Doc, p) || par.Length() < 2 ||
        par.CharAt(0) != kObjectChar)
        return false;
    return IsFullPageShape(run, run.Doc.ShapeAtPos({p, 0}));
}

// The last character before the paragraph mark is a page break (a break the preparation
// would have made start a paragraph of its own).
bool EndsWithPageBreak(const TPar &par)
{
    return par.Length() > 2 && par.CharAt(par.Length() - 2) == kPageBreakChar;
}

bool StartsNewPage(const TEpubRun &run, int32_t p)
{
    const TDoc &doc = run.Doc;
    if (InTableAfterFirst(doc, p))
        return false;
    const TPar &par = *doc.ParagraphAt(p);
    const TStoryPart story = doc.StoryOfPar(p);
    const bool storyFirst = p == doc.StoryFirstPar(story);
    if (GetParAttr(par.Attrs(), pfPageBreakBefore) == 1)
        return true;
    if (par.CharAt(0) == kColumnBreakChar)
        return true;
    if (par.CharAt(0) == kPageBreakChar && (par.Length() > 2 || p == doc.StoryLastPar(story)))
        return true;
    if (!storyFirst) {
        const TPar &prev = *doc.ParagraphAt(p - 1);
        if (prev.Length() == 2 && prev.CharAt(0) == kPageBreakChar)
            return true;
        if (EndsWithPageBreak(prev))
            return true;
        if (const TSection *section = doc.SectionEndedBy(p - 1)) {
            const uint8_t kind = section->Format.BreakFlag;
            if (kind >= sbNewPage && kind <= sbOddPage)
                return true;
        }
    }
    return HasNotes(doc) && p == doc.StoryLastPar(spMain) && EpubHeadingNumber(doc, p) != 0;
}

bool IsFixed(TEpubRun &run, const TEpubChapter &entry)
{
    const int32_t g = entry.FirstPar;
    if (run.FullPagePars.count(g))
        return true;
    return run.FullPagePars.count(g + 1) && IsEpubSkippedPar(run, g);
}

bool IsMerged(const TEpubChapter &entry)
{
    return entry.Name.find('#') != AnsiString::npos;
}

// ---- preparation --------------------------------------------------------------------

bool StrikeThroughHeading(TEpubRun &run, int32_t p)
{
    return EpubHeadingNumber(run.Doc, p) != 0 && IsEpubSkippedPar(run, p);
}

// The document's current cover candidate is the package's cover; a picture standing alone
// at the start (or at the "_ebook_cover" bookmark) gets a page of its own.
void FindCover(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    for (const TAvailableCover &candidate : FindCoverCandidates(doc))
        if (candidate.Current) {
            run.CoverShape = candidate.Shape;
            run.CoverPar = candidate.Par;
            break;
        }
    const TShape *shape = doc.Shape(run.CoverShape);
    if (!shape)
        return;
    const TPar &par = *doc.ParagraphAt(run.CoverPar);
    if (IsParInTable(doc, run.CoverPar) || par.Length() != 2)
        return;
    const bool marked = FindBookmark(doc, u"_ebook_cover") != kNoHandle;
    const bool atStart = run.CoverPar == 0 || (run.CoverPar == 1 && StrikeThroughHeading(run, 0));
    if (marked || atStart || shape->Props.FitToTextWidth) {
        run.CoverFullPage = true;
        run.FullPageShapes.insert(run.CoverShape);
    }
}

ObjectHandle BookmarkStartingAt(TDoc &doc, const TTextPos &pos)
{
    const TFieldRegistry &registry = doc.FieldRegistry();
    for (const BookmarkEntry &entry : registry.Bookmarks()) {
        const FieldPlace *place = registry.FindPlace(entry.Field);
        if (place && place->Begin.Par == pos.Par && std::abs(place->Begin.Offset - pos.Offset) <= 1)
            return entry.Field;
    }
    return kNoHandle;
}

void FindTargets(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    const TFieldRegistry &registry = doc.FieldRegistry();
    ObjectHandle toc = kNoHandle;
    for (ObjectHandle handle : registry.Fields()) {
        const TField *field = doc.Field(handle);
        if (field && field->Kind == fkCode && field->Type == ftToc) {
            toc = handle;
            break;
        }
    }
    if (toc != kNoHandle) {
        TTextRange range;
        if (GetFieldRange(doc, toc, range)) {
            run.TocTarget = BookmarkStartingAt(doc, range.Start);
            if (run.TocTarget == kNoHandle)
                run.TocTargetPar = range.Start.Par;
            for (ObjectHandle handle : registry.Fields()) {
                const TField *field = doc.Field(handle);
                const FieldPlace *place = registry.FindPlace(handle);
                if (!field || !place || field->Kind != fkCode || field->Type != ftHyperlink)
                    continue;
                if (place->Begin.Par < range.Start.Par || place->Begin.Par > range.End.Par)
                    continue;
                WideString address;
                WideString bookmark;
                ParseHyperlinkCode(field->CodeText, address, bookmark, nullptr);
                if (!bookmark.empty())
                    run.StartTarget = FindBookmark(doc, bookmark);
                break;
            }
        }
    }
    if (const ObjectHandle named = FindBookmark(doc, u"toc")) {
        run.TocTarget = named;
        run.TocTargetPar = -1;
    }
    if (const ObjectHandle named = FindBookmark(doc, u"start"))
        run.StartTarget = named;
    else if (const ObjectHandle text = FindBookmark(doc, u"text"))
        run.StartTarget = text;
}

// ---- cutting ------------------------------------------------------------------------

int64_t ParSize(const TDoc &doc, int32_t p)
{
    return doc.ParagraphAt(p)->Length();
}

void FirstCut(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    const int32_t mainLast = doc.StoryLastPar(spMain);
    int32_t fileNumber = 0;
    int32_t s = 0;
    while (s <= mainLast) {
        TEpubChapter entry;
        entry.FirstPar = s;
        entry.Name = Format3(++fileNumber) + ".html";
        if (IsFullPagePicturePar(run, s)) {
            run.FullPagePars.insert(s);
            entry.Size = ParSize(doc, s);
            run.Chapters.push_back(entry);
            ++s;
            continue;
        }
        int64_t size = ParSize(doc, s);
        int32_t p = s + 1;
        while (p <= mainLast && HeadingLevel(run, p) == 9) {
            if (IsFullPagePicturePar(run, p) || StartsNewPage(run, p))
                break;
            if (size + ParSize(doc, p) > run.Limit &&
                (!IsParInTable(doc, p) || !InTableAfterFirst(doc, p)))
                break;
            size += ParSize(doc, p);
            ++p;
        }
        if (p == s + 1 && p <= mainLast && IsEpubSkippedPar(run, s) &&
            IsFullPagePicturePar(run, p)) {
            run.FullPagePars.insert(p);
            size += ParSize(doc, p);
            ++p;
        }
        entry.Size = size;
        if (HeadingLevel(run, s) != 9)
            entry.Label = GetParDisplayText(doc, s);
        run.Chapters.push_back(entry);
        s = p;
    }
}

void Merge(TEpubRun &run, TEpubChapter &entry)
{
    if (!IsMerged(entry)) {
        entry.Name = "#";
        run.HeadingAnchors.insert(entry.FirstPar);
    }
}

void MergeHeadingPairs(TEpubRun &run)
{
    for (size_t k = run.Chapters.size(); k-- > 1;) {
        TEpubChapter &entry = run.Chapters[k];
        const int32_t g = entry.FirstPar;
        if (g == 0 || HeadingLevel(run, g) == 9 || HeadingLevel(run, g - 1) == 9)
            continue;
        if (HeadingLevel(run, g - 1) >= HeadingLevel(run, g))
            continue;
        if (IsFixed(run, entry) || IsFixed(run, run.Chapters[k - 1]) || StartsNewPage(run, g))
            continue;
        Merge(run, entry);
    }
}

void MergeChapters(TEpubRun &run)
{
    std::vector<TEpubChapter> &entries = run.Chapters;
    // Runs of entries that may share a file.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t k = 0; k < entries.size();) {
        size_t end = k + 1;
        if (!IsFixed(run, entries[k]))
            while (end < entries.size() && !IsFixed(run, entries[end]) &&
                   !StartsNewPage(run, entries[end].FirstPar))
                ++end;
        runs.emplace_back(k, end);
        k = end;
    }
    auto total = [&](size_t a, size_t b) {
        int64_t sum = 0;
        for (size_t k = a; k < b; ++k)
            sum += entries[k].Size;
        return sum;
    };
    bool allFit = true;
    for (auto [a, b] : runs)
        allFit = allFit && (IsFixed(run, entries[a]) || total(a, b) <= run.Limit);
    if (allFit) {
        for (auto [a, b] : runs)
            if (!IsFixed(run, entries[a]))
                for (size_t k = a + 1; k < b; ++k)
                    Merge(run, entries[k]);
        return;
    }
    auto isHeading = [&](size_t k) { return HeadingLevel(run, entries[k].FirstPar) != 9; };
    // Sub-runs: a heading entry and the following entries that are not level-0 headings.
    std::vector<std::pair<size_t, size_t>> subRuns;
    for (auto [a, b] : runs) {
        if (IsFixed(run, entries[a]))
            continue;
        for (size_t k = a; k < b;) {
            if (!isHeading(k)) {
                ++k;
                continue;
            }
            size_t end = k + 1;
            while (end < b && HeadingLevel(run, entries[end].FirstPar) != 0)
                ++end;
            subRuns.emplace_back(k, end);
            k = end;
        }
    }
    bool subFit = true;
    for (auto [a, b] : subRuns)
        subFit = subFit && total(a, b) <= run.Limit;
    for (auto [a, b] : subRuns) {
        if (subFit) {
            for (size_t k = a + 1; k < b; ++k)
                Merge(run, entries[k]);
            continue;
        }
        int64_t running = entries[a].Size;
        for (size_t k = a + 1; k < b; ++k) {
            if (IsMerged(entries[k]) || running + entries[k].Size <= run.Limit) {
                running += entries[k].Size;
                Merge(run, entries[k]);
                continue;
            }
            if (isHeading(k)) {
                running = entries[k].Size;
                continue;
            }
            // This body-text entry and those after it up to the next heading stay alone.
            while (k + 1 < b && !isHeading(k + 1))
                ++k;
            if (k + 1 < b)
                running = 0;
        }
    }
}

void CutMainText(TEpubRun &run)
{
    FirstCut(run);
    MergeHeadingPairs(run);
    MergeChapters(run);
    int32_t number = 0;
    for (TEpubChapter &entry : run.Chapters)
        if (!IsMerged(entry))
            entry.Name = Format3(++number) + ".html";
    run.SoftSplits = 0;
    for (size_t k = 1; k < run.Chapters.size(); ++k)
        if (!IsFixed(run, run.Chapters[k]) && !StartsNewPage(run, run.Chapters[k].FirstPar))
            ++run.SoftSplits;
    AnsiString file;
    for (TEpubChapter &entry : run.Chapters) {
        if (!IsMerged(entry))
            file = entry.Name;
        else
            entry.Name = file + "#ncx" + Num(entry.FirstPar);
    }
    if (!run.Chapters.empty() && run.Chapters.front().Label.empty() && !IsEpubSkippedPar(run, 0)) {
        run.Chapters.front().Label =
            run.Chapters.size() == 1 ? run.Info.Title : TitlePageWord(run.Doc.GetMainLanguage());
    }
}

void CutNotes(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    if (!HasNotes(doc))
        return;
    int32_t first = doc.StoryCount(spFootnotes) > 0 ? doc.StoryFirstPar(spFootnotes)
                                                    : doc.StoryFirstPar(spEndnotes);
    const int32_t last = doc.StoryLastPar(spEndnotes) >= first ? doc.StoryLastPar(spEndnotes)
                                                               : doc.StoryLastPar(spFootnotes);
    WideString label;
    if (!run.Chapters.empty() && !IsMerged(run.Chapters.back())) {
        const TEpubChapter &tail = run.Chapters.back();
        bool onlyHeadings = true;
        for (int32_t p = tail.FirstPar; p <= doc.StoryLastPar(spMain); ++p)
            onlyHeadings = onlyHeadings && EpubHeadingNumber(doc, p) != 0;
        if (onlyHeadings && run.Chapters.size() > 1) {
            first = tail.FirstPar;
            label = tail.Label;
            run.Chapters.pop_back();
        }
    }
    int32_t number = 0;
    for (int32_t p = first; p <= last;) {
        TEpubChapter entry;
        entry.FirstPar = p;
        entry.Name = number == 0 ? AnsiString("notes.html") : "notes" + Num(number + 1) + ".html";
        entry.Label = number == 0 ? label : WideString();
        ++number;
        int64_t size = ParSize(doc, p);
        ++p;
        while (p <= last && (size + ParSize(doc, p) <= run.Limit || InTableAfterFirst(doc, p))) {
            size += ParSize(doc, p);
            ++p;
        }
        entry.Size = size;
        run.Chapters.push_back(entry);
    }
}

// ---- package documents --------------------------------------------------------------

TXML *Element(TXML *parent, const char *name, const WideString &text = {})
{
    TXML *node = TXML::AddElement(parent, name);
    node->Text = text;
    return node;
}

void Attr(TXML *node, const char *name, const AnsiString &value)
{
    TXML::AddAttribute(node, name, value);
}

AnsiString ChapterId(const AnsiString &name)
{
    return "id" + name.substr(0, name.rfind('.'));
}

AnsiString TargetLink(TEpubRun &run, ObjectHandle bookmark, int32_t par)
{
    if (bookmark != kNoHandle) {
        run.CurrentChapter = -1;
        return EpubFieldLink(run, bookmark, true);
    }
    if (par >= 0 && par < static_cast<int32_t>(run.FileOfPar.size()) &&
        run.FileOfPar[static_cast<size_t>(par)] >= 0)
        return run.Chapters[static_cast<size_t>(run.FileOfPar[static_cast<size_t>(par)])].Name;
    return {};
}

AnsiString BuildOpf(TEpubRun &run, const std::vector<size_t> &files, const AnsiString &coverFile)
{
    const TEbookInfo &info = run.Info;
    TXmlPass pass;
    const ScopedXmlSwitch breaks(XmlWriteLineBreaks, 1);
    TXML *package = TXML::NewNode();
    pass.ReleaseList()->Children.push_back(package);
    package->Name = "package";
    Attr(package, "xmlns", "http://www.idpf.org/2007/opf");
    Attr(package, "version", "2.0");
    Attr(package, "unique-identifier", "BookId");
    TXML *metadata = Element(package, "metadata");
    Attr(metadata, "xmlns:dc", "http://purl.org/dc/elements/1.1/");
    Attr(metadata, "xmlns:opf", "http://www.idpf.org/2007/opf");
    Element(metadata, "dc:title", info.Title);
    const WideString author = info.Author.empty() ? WideString(u"Anonymous") : info.Author;
    TXML *creator = Element(metadata, "dc:creator", author);
    TXML::AddAttributeWide(creator, "opf:file-as", AuthorFileAs(author));
    Attr(creator, "opf:role", "aut");
    if (!info.Subject.empty())
        Element(metadata, "dc:subject", info.Subject);
    if (!info.Description.empty())
        Element(metadata, "dc:description", info.Description);
    if (!info.Publisher.empty())
        Element(metadata, "dc:publisher", info.Publisher);
    if (!info.Date.empty())
        Element(metadata, "dc:date", info.Date);
    TXML *identifier = Element(metadata, "dc:identifier", platform::Utf8ToWide(run.Identifier));
    Attr(identifier, "id", "BookId");
    Element(metadata, "dc:language", platform::Utf8ToWide(run.Language));
    if (!info.Coverage.empty())
        Element(metadata, "dc:coverage", info.Coverage);
    if (!info.Rights.empty())
        Element(metadata, "dc:rights", info.Rights);
    if (!info.Price.empty()) {
        TXML *price = Element(metadata, "meta");
        Attr(price, "name", "price");
        TXML::AddAttributeWide(price, "content", info.Price);
    }
    const bool hasCover =
        std::any_of(run.PictureItems.begin(), run.PictureItems.end(),
                    [](const TEpubManifestItem &item) { return item.Id == "cover"; });
    if (hasCover) {
        TXML *cover = Element(metadata, "meta");
        Attr(cover, "name", "cover");
        Attr(cover, "content", "cover");
    }
    if (!info.CustomData.empty() && IsAcceptableCustomData(info.CustomData))
        metadata->Text = u'\0' + info.CustomData;
    TXML *manifest = Element(package, "manifest");
    auto item = [&](const AnsiString &id, const AnsiString &href, const char *type) {
        TXML *node = Element(manifest, "item");
        Attr(node, "id", id);
        Attr(node, "href", href);
        Attr(node, "media-type", type);
    };
    item("ncx", "toc.ncx", "application/x-dtbncx+xml");
    item("style", "style.css", "text/css");
    const bool coverPage = coverFile == kCoverPage;
    if ((run.CoverFullPage || coverPage) && !coverFile.empty())
        item("coverstyle", "cover.css", "text/css");
    if (coverPage)
        item(ChapterId(coverFile), coverFile, "application/xhtml+xml");
    for (size_t k : files)
        item(ChapterId(run.Chapters[k].Name), run.Chapters[k].Name, "application/xhtml+xml");
    for (size_t i = 0; i < run.FontFiles.size(); ++i)
        item("idfont" + Num(static_cast<int64_t>(i + 1)), "fonts/" + run.FontFiles[i],
             "application/vnd.ms-opentype");
    for (const TEpubManifestItem &picture : run.PictureItems)
        item(picture.Id, picture.Href, picture.MediaType.c_str());
    TXML *spine = Element(package, "spine");
    Attr(spine, "toc", "ncx");
    if (coverPage) {
        TXML *ref = Element(spine, "itemref");
        Attr(ref, "idref", ChapterId(coverFile));
        Attr(ref, "linear", "no");
    }
    for (size_t k : files) {
        TXML *ref = Element(spine, "itemref");
        Attr(ref, "idref", ChapterId(run.Chapters[k].Name));
        if (run.Chapters[k].Name == coverFile)
            Attr(ref, "linear", "no");
    }
    const AnsiString tocLink = TargetLink(run, run.TocTarget, run.TocTargetPar);
    const AnsiString startLink = TargetLink(run, run.StartTarget, -1);
    if (!coverFile.empty() || !tocLink.empty()) {
        TXML *guide = Element(package, "guide");
        auto reference = [&](const char *type, const char *title, const AnsiString &href) {
            TXML *node = Element(guide, "reference");
            Attr(node, "type", type);
            Attr(node, "title", title);
            Attr(node, "href", href);
        };
        if (!coverFile.empty())
            reference("cover", "Cover", coverFile);
        if (!tocLink.empty())
            reference("toc", "Table of Contents", tocLink);
        if (!startLink.empty())
            reference("text", "Beginning", startLink);
    }
    return TXML::WriteToString(package, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

struct NavState
{
    int32_t Count = 0;
    int32_t Depth = 0;
};

void AddNavPoints(TEpubRun &run, TXML *parent, size_t &k, size_t end, int32_t depth,
                  NavState &state)
{
    const TEpubChapter &entry = run.Chapters[k];
    const int32_t level = HeadingLevel(run, entry.FirstPar);
    TXML *point = parent;
    if (!entry.Label.empty()) {
        ++state.Count;
        state.Depth = std::max(state.Depth, depth);
        point = Element(parent, "navPoint");
        Attr(point, "id", "navpoint-" + Num(state.Count));
        Attr(point, "playOrder", Num(state.Count));
        TXML *label = Element(point, "navLabel");
        Element(label, "text", entry.Label);
        TXML *content = Element(point, "content");
        Attr(content, "src", entry.Name);
    }
    ++k;
    while (k < end && HeadingLevel(run, run.Chapters[k].FirstPar) > level)
        AddNavPoints(run, point, k, end, entry.Label.empty() ? depth : depth + 1, state);
}

AnsiString BuildNcx(TEpubRun &run)
{
    TXmlPass pass;
    const ScopedXmlSwitch breaks(XmlWriteLineBreaks, 1);
    TXML *ncx = TXML::NewNode();
    pass.ReleaseList()->Children.push_back(ncx);
    ncx->Name = "ncx";
    Attr(ncx, "xmlns", "http://www.daisy.org/z3986/2005/ncx/");
    Attr(ncx, "xml:lang", run.Language);
    Attr(ncx, "version", "2005-1");
    TXML *head = Element(ncx, "head");
    TXML *metas[4];
    for (TXML *&meta : metas)
        meta = Element(head, "meta");
    Attr(metas[0], "name", "dtb:uid");
    Attr(metas[0], "content", run.Identifier);
    TXML *title = Element(ncx, "docTitle");
    Element(title, "text", run.Info.Title);
    TXML *navMap = Element(ncx, "navMap");
    NavState state;
    const size_t end = run.Chapters.size() - 1; // the sentinel closes the list
    for (size_t k = 0; k < end;)
        AddNavPoints(run, navMap, k, end, 1, state);
    Attr(metas[1], "name", "dtb:depth");
    Attr(metas[1], "content", Num(std::max(1, state.Depth)));
    Attr(metas[2], "name", "dtb:totalPageCount");
    Attr(metas[2], "content", "0");
    Attr(metas[3], "name", "dtb:maxPageNumber");
    Attr(metas[3], "content", "0");
    return TXML::WriteToString(
        ncx, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE ncx PUBLIC "
             "\"-//NISO//DTD ncx 2005-1//EN\" \"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">");
}

bool SaveFile(const AnsiString &path, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

void CollectFonts(TEpubRun &run)
{
    if (run.Settings.FontSave != 2)
        return;
    std::vector<TFontFamilyName> names;
    std::vector<TFontFile> files;
    FindFontFiles(names, files);
    std::map<std::pair<AnsiString, int32_t>, bool> done;
    std::set<AnsiString> copied;
    for (const TEpubSlot &slot : run.Slots) {
        for (size_t n = 0; n < slot.Chars.Count(); ++n) {
            TEpubCharRecord record;
            std::memcpy(&record, slot.Chars.RecordAt(n), sizeof record);
            const int32_t font = record.Attrs[caFont];
            if (font == kUnsetCharAttr || !FontManagerExists())
                continue;
            const TRegFont *entry = FontManager().Font(static_cast<ObjectHandle>(font));
            if (!entry)
                continue;
            const QString face = QString::fromStdU16String(entry->name);
            bool excluded = false;
            for (const WideString &name : run.Settings.EmbedExceptions)
                excluded = excluded ||
                           QString::fromStdU16String(name).compare(face, Qt::CaseInsensitive) == 0;
            if (excluded)
                continue;
            const int32_t style = (record.Attrs[caBold] == 1 ? kFontStyleBold : 0) |
                                  (record.Attrs[caItalic] == 1 ? kFontStyleItalic : 0);
            const AnsiString faceUtf8 = face.toStdString();
            if (done[{faceUtf8, style}])
                continue;
            done[{faceUtf8, style}] = true;
            for (const TFontFamilyName &name : names) {
                if (QString::fromStdU16String(name.name).compare(face, Qt::CaseInsensitive) != 0)
                    continue;
                for (size_t f = static_cast<size_t>(name.file); f < files.size(); ++f) {
                    if (files[f].style != style)
                        continue;
                    const fs::path source = platform::WideToUtf8(files[f].path);
                    AnsiString target = source.filename().string();
                    target.erase(std::remove(target.begin(), target.end(), ' '), target.end());
                    if (!copied.count(target)) {
                        std::error_code error;
                        fs::create_directories(run.Folder + "Ops/fonts", error);
                        if (!fs::copy_file(source, run.Folder + "Ops/fonts/" + target,
                                           fs::copy_options::overwrite_existing, error))
                            break;
                        copied.insert(target);
                        run.FontFiles.push_back(target);
                    }
                    run.FontRules.push_back(
                        "@font-face{font-family:\"" + EpubAttr(entry->name) +
                        "\";font-style:" + ((style & kFontStyleItalic) ? "italic" : "normal") +
                        ";font-weight:" + ((style & kFontStyleBold) ? "bold" : "normal") +
                        ";src:url(fonts/" + target + ")}");
                    break;
                }
                break;
            }
        }
    }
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
    run.PictureItems.insert(run.PictureItems.begin(), {"cover", "images/cover.jpg", "image/jpeg"});
    const char *fit = image.width() < image.height() ? "height:100%;max-width:100%"
                                                     : "width:100%;max-height:100%";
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
    if (!run.Folder.empty() && run.Folder.back() != '/')
        run.Folder += '/';
    std::error_code error;
    fs::create_directories(run.Folder + "Ops", error);

    const TFieldRegistry &registry = doc.FieldRegistry();
    for (size_t i = 0; i < registry.Fields().size(); ++i)
        run.FieldNumber[registry.Fields()[i]] = static_cast<int32_t>(i);

    CutMainText(run);
    CutNotes(run);
    TEpubChapter sentinel;
    sentinel.FirstPar =
        HasNotes(doc) ? std::max(doc.StoryLastPar(spEndnotes), doc.StoryLastPar(spFootnotes)) + 1
                      : doc.StoryLastPar(spMain) + 1;
    run.Chapters.push_back(sentinel);

    // Which real file holds each paragraph.
    run.FileOfPar.assign(static_cast<size_t>(doc.ParagraphCount()), -1);
    std::vector<size_t> files;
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
    const AnsiString sheetStart = EpubStyleSheet(run, false);
    AnsiString coverFile = coverPage ? AnsiString(kCoverPage) : AnsiString();
    for (size_t k : files) {
        const int64_t size = WriteEpubChapterFile(run, k);
        run.TotalSize += size;
        run.LargestSize = std::max(run.LargestSize, size);
        const TEpubChapter &chapter = run.Chapters[k];
        if (run.CoverFullPage && run.CoverPar >= 0 &&
            (chapter.FirstPar == run.CoverPar ||
             (chapter.FirstPar + 1 == run.CoverPar && IsEpubSkippedPar(run, chapter.FirstPar))))
            coverFile = chapter.Name;
    }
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
    if (!sheets || !packageFiles) {
        outcome.Result = Status::Fail(platform::kTextCannotCreateFile, {path});
        fs::remove_all(run.Folder, error);
    } else {
        outcome.Folder = folder;
    }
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
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
        if (const TField *field = doc.Field(h); field && field->Kind == fkNoteReference)
            references.push_back(h);
    if (references.empty() || !LayoutRebuildSlot().Installed())
        return marks;
    const bool switched = doc.ViewMode() != vmPrintLayout;
    if (switched)
        doc.EnterTemporaryViewMode(vmPrintLayout);
    GetLayoutRebuild().PaginateAll(doc);
    for (const ObjectHandle h : references)
        marks.emplace(h, doc.Field(h)->MarkText);
    if (switched)
        doc.LeaveTemporaryViewMode(true);
    return marks;
}

} // namespace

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
    prepared.Identifier =
        info.Identifier.empty() ? "QMR-" + NewGuidString() : platform::WideToUtf8(info.Identifier);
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
    const TEpubRunFacts measured = RunEpubSizeLoop(prepared.Settings.LimitSize, [&](int32_t limit) {
        removeWritten();
        RunOutcome outcome = WriteEpubFolder(doc, info, path, limit, prepared);
        if (!outcome.Result)
            result = outcome.Result;
        written = outcome.Folder;
        return outcome.Facts;
    });
    if (!written.empty() && result) {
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

WideString AuthorFileAs(std::u16string_view author)
{
    std::vector<WideString> words;
    WideString word;
    for (char16_t c : author) {
        if (c == u' ' || c == u',') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    if (words.empty())
        return WideString(author);
    if (words.size() == 1)
        return words.front();
    auto upper = [](const WideString &w) {
        return QString::fromStdU16String(w).toUpper().toStdU16String();
    };
    if (words.size() >= 3) {
        const WideString particle = upper(words[words.size() - 2]);
        if (particle.size() == 2 && particle[0] == u'L' &&
            (particle[1] == u'A' || particle[1] == u'E')) {
            words[words.size() - 2] += u" " + words.back();
            words.pop_back();
        }
    }
    size_t surname = words.size() - 1;
    const WideString last = upper(words.back());
    if (words.size() >= 2 && (last == u"JR" || last == u"JR." || last == u"II" || last == u"III"))
        surname = words.size() - 2;
    WideString result = words[surname] + u", ";
    bool firstWritten = false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i == surname)
            continue;
        if (firstWritten)
            result += u" ";
        result += words[i];
        firstWritten = true;
    }
    return result;
}

AnsiString EpubLanguageCode(int32_t language)
{
    static const std::map<int32_t, const char *> codes = {
        {3, "ca"},  {6, "da"},  {41, "fa"}, {17, "ja"}, {55, "ka"}, {118, "la"}, {79, "sa"},
        {73, "ta"}, {33, "id"}, {89, "sd"}, {35, "be"}, {7, "de"},  {13, "he"},  {97, "ne"},
        {74, "te"}, {54, "af"}, {2, "bg"},  {26, "sh"}, {30, "th"}, {4, "zh"},   {11, "fi"},
        {57, "hi"}, {42, "vi"}, {63, "kk"}, {47, "mk"}, {27, "sk"}, {34, "uk"},  {8, "el"},
        {86, "gl"}, {76, "ml"}, {19, "nl"}, {21, "pl"}, {36, "sl"}, {69, "bn"},  {9, "en"},
        {75, "kn"}, {80, "mn"}, {56, "fo"}, {18, "ko"}, {20, "no"}, {24, "ro"},  {28, "sq"},
        {1, "ar"},  {12, "fr"}, {78, "mr"}, {72, "or"}, {31, "tr"}, {32, "ur"},  {77, "as"},
        {5, "cs"},  {10, "es"}, {15, "is"}, {96, "ks"}, {62, "ms"}, {37, "et"},  {16, "it"},
        {39, "lt"}, {22, "pt"}, {68, "tt"}, {45, "eu"}, {71, "gu"}, {14, "hu"},  {25, "ru"},
        {38, "lv"}, {29, "sv"}, {65, "sw"}, {43, "hy"}, {64, "ky"}, {44, "az"},  {67, "uz"}};
    const auto found = codes.find(language & 0x3FF);
    return found == codes.end() ? AnsiString("en") : AnsiString(found->second);
}

WideString TitlePageWord(int32_t language)
{
    switch (language & 0x3FF) {
    case 7:
        return u"Titelblatt";
    case 10:
        return u"T\u00edtulo p\u00e1gina";
    case 12:
        return u"Page titre";
    case 16:
        return u"Titolo pagina";
    case 19:
        return u"Titelblad";
    case 20:
        return u"Tittelblad";
    case 22:
        return u"P\u00e1gina de t\u00edtulo";
    case 29:
        return u"Titel siden";
    default:
        return u"Title page";
    }
}

bool IsValidEbookDate(std::u16string_view date)
{
    WideString text(date);
    while (text.size() < 10)
        text += u"-01";
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    auto number = [&](size_t from, size_t count, int32_t &value) {
        value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return false;
            value = value * 10 + (text[i] - u'0');
        }
        return true;
    };
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    return number(0, 4, year) && number(5, 2, month) && number(8, 2, day) && year >= 1 &&
           year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool IsAcceptableCustomData(std::u16string_view data)
{
    const QString wrapped = QStringLiteral("<qmr-custom xmlns=\"http://www.idpf.org/2007/opf\" "
                                           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                           "xmlns:opf=\"http://www.idpf.org/2007/opf\">") +
                            QString::fromStdU16String(WideString(data)) +
                            QStringLiteral("</qmr-custom>");
    QXmlStreamReader reader(wrapped);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView prefix = reader.prefix();
            if (depth > 1 && !prefix.isEmpty() && prefix != u"dc" && prefix != u"opf")
                return false;
            if (depth > 1 && !reader.namespaceDeclarations().isEmpty())
                return false;
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QStringView attrPrefix = attribute.prefix();
                if (!attrPrefix.isEmpty() && attrPrefix != u"dc" && attrPrefix != u"opf" &&
                    attrPrefix != u"xml")
                    return false;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 1 && !reader.isWhitespace())
                return false;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            return false;
        default:
            break;
        }
    }
    return !reader.hasError();
}
