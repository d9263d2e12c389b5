/*
 * Builds the ePub's NCX table of contents from run.Chapters. BuildNcx sets up the document and
 * head, then has AddNavPoints turn the flat chapter list into nested navPoints by heading level.
 * The two share a position in the list and a NavState, whose depth goes into the head once the
 * tree is complete.
 */
#include "output/EpubNavigation.h"

#include "files/xml/TXmlPass.h"
#include "output/EpubChapterCutting.h"
#include "output/EpubNumbers.h"
#include "output/EpubXmlNodes.h"

#include <algorithm>

using epub_cutting::HeadingLevel;
using epub_numbers::Num;
using epub_xml::Attr;
using epub_xml::Element;

namespace epub_navigation {
namespace {

// One instance serves the whole recursion: Count numbers the points in reading order for id and
// playOrder, and Depth keeps the deepest nesting reached.
struct NavState
{
    int32_t Count = 0;
    int32_t Depth = 0;
};

// Handles the chapter at k and the deeper ones after it, and leaves k at the first chapter not
// taken. Heading levels 1, 2, 2, 1 give two top points, the first with two children.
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
    // A chapter without a label has no point, so its subchapters hang on the parent and keep the
    // same depth.
    while (k < end && HeadingLevel(run, run.Chapters[k].FirstPar) > level)
        AddNavPoints(run, point, k, end, entry.Label.empty() ? depth : depth + 1, state);
}

} // namespace

AnsiString BuildNcx(TEpubRun &run)
{
    TXmlPass pass;
    TXML *ncx = TXML::NewNode();
    pass.ReleaseList()->Children.push_back(ncx);
    ncx->Name = "ncx";
    Attr(ncx, "xmlns", "http://www.daisy.org/z3986/2005/ncx/");
    Attr(ncx, "xml:lang", run.Language);
    Attr(ncx, "version", "2005-1");
    TXML *head = Element(ncx, "head");
    TXML *metas[4];
    // Created up front to stand in the head in this order; the depth value is filled in after the
    // walk.
    for (TXML *&meta : metas)
        meta = Element(head, "meta");
    Attr(metas[0], "name", "dtb:uid");
    Attr(metas[0], "content", run.Identifier);
    TXML *title = Element(ncx, "docTitle");
    Element(title, "text", run.Info.Title);
    TXML *navMap = Element(ncx, "navMap");
    NavState state;
    const size_t end = run.Chapters.size() - 1; // the sentinel closes the list
    // Needs no step of its own, since each call advances k by at least one.
    for (size_t k = 0; k < end;)
        AddNavPoints(run, navMap, k, end, 1, state);
    Attr(metas[1], "name", "dtb:depth");
    // Reports a depth of 1 even when no chapter has a label.
    Attr(metas[1], "content", Num(std::max(1, state.Depth)));
    Attr(metas[2], "name", "dtb:totalPageCount");
    Attr(metas[2], "content", "0");
    Attr(metas[3], "name", "dtb:maxPageNumber");
    Attr(metas[3], "content", "0");
    return TXML::WriteToString(
        ncx,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE ncx PUBLIC "
        "\"-//NISO//DTD ncx 2005-1//EN\" \"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">",
        {.WriteLineBreaks = true});
}

} // namespace epub_navigation
