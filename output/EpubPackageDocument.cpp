/*
 * Builds the package tree in memory and returns it serialized as one string. BuildOpf fills the
 * manifest and the spine from the same list of chapters, and both take their ids from ChapterId,
 * which is what ties an itemref to its item. TargetLink supplies the guide's links. The run's
 * chapters, fonts and pictures must be complete before the call, because the manifest lists what
 * they hold at that moment.
 */
#include "output/EpubPackageDocument.h"

#include "files/xml/TXmlPass.h"
#include "output/EpubNumbers.h"
#include "output/EpubXmlNodes.h"
#include "platform/Unicode.h"

#include <algorithm>

using epub_numbers::Num;
using epub_xml::Attr;
using epub_xml::Element;

namespace epub_package {
namespace {

// Drops the last extension, so "cover.html" gives "idcover". The prefix keeps that id apart from
// the picture id "cover", and a name without a dot is taken whole.
AnsiString ChapterId(const AnsiString &name)
{
    return "id" + name.substr(0, name.rfind('.'));
}

// A bookmark takes precedence, even if its link comes out empty. Otherwise FileOfPar maps the
// paragraph to an index in Chapters; a negative entry, or a par outside the table, gives an empty
// link.
AnsiString TargetLink(TEpubRun &run, ObjectHandle bookmark, int32_t par)
{
    if (bookmark != kNoHandle) {
        // The old value is not restored here, so a caller that still needs the current chapter has
        // to save it first.
        run.CurrentChapter = -1;
        return EpubFieldLink(run, bookmark, true);
    }
    if (par >= 0 && par < static_cast<int32_t>(run.FileOfPar.size()) &&
        run.FileOfPar[static_cast<size_t>(par)] >= 0)
        return run.Chapters[static_cast<size_t>(run.FileOfPar[static_cast<size_t>(par)])].Name;
    return {};
}

} // namespace

AnsiString BuildOpf(TEpubRun &run, const std::vector<size_t> &files, const AnsiString &coverFile)
{
    const TEbookInfo &info = run.Info;
    TXmlPass pass;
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
    // Uses the same author as dc:creator, so a book without one is also filed under the Anonymous
    // fallback.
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
    // The content attribute names a manifest id, so this entry depends on the picture item with
    // the id "cover" that the manifest loop adds below.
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
    // A generated cover page is not one of the chapters, so it needs its own manifest and spine
    // entries. Any other coverFile is a chapter's name and comes in with files.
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
    // The order of files becomes the reading order. A chapter that serves as the cover keeps its
    // place but is marked as outside the linear flow.
    for (size_t k : files) {
        TXML *ref = Element(spine, "itemref");
        Attr(ref, "idref", ChapterId(run.Chapters[k].Name));
        if (run.Chapters[k].Name == coverFile)
            Attr(ref, "linear", "no");
    }
    const AnsiString tocLink = TargetLink(run, run.TocTarget, run.TocTargetPar);
    // With par at -1 only a bookmark can give a start link.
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
    return TXML::WriteToString(package, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                               {.WriteLineBreaks = true});
}

} // namespace epub_package
