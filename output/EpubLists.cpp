/*
 * Decides which body paragraphs become HTML list items and writes the tags that open and close
 * their lists. FindListItems runs first and fills run.ListItemOf, where -1 marks a paragraph that
 * is not an item; EnterListItem relies on an index of 0 or more there. run.OpenLists is the stack
 * of open lists, outermost first, and EnterListItem and CloseLists keep it in step with the tags
 * they push to run.Lines. run.LastListNumber tells whether an ordered list goes on or starts anew.
 */
#include "output/EpubLists.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "output/EpubFormats.h"

#include <algorithm>
#include <cstring>
#include <set>

using epub_formats::IsSymbolFontHandle;
using epub_formats::NormalizedPar;

namespace epub_lists {
namespace {

// Accepts the number formats that ListStyleType can name: 1 to 4 and 22 have cases of their own
// there, and 0 falls through to decimal.
bool IsPlainNumberFormat(int32_t format)
{
    return (format >= 0 && format <= 4) || format == 22;
}

// Lists whose level 0 counts 1., 2., ... followed by a tab, used only at level 0, with hanging
// indents, and never continued after another paragraph.
std::set<ObjectHandle> PlainNumberedLists(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    std::set<ObjectHandle> plain;
    // A second set is needed because one failing paragraph rules out the whole list, even when
    // other paragraphs of it have passed.
    std::set<ObjectHandle> dropped;
    const int32_t last = doc.StoryLastPar(spMain);
    for (int32_t p = 0; p <= last; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        const int32_t handle = GetParAttr(par.Attrs(), pfList);
        if (handle <= 0 || handle == kUnsetParAttr || !par.HasListLabel())
            continue;
        const TAutoList *list = doc.List(static_cast<ObjectHandle>(handle));
        if (!list)
            continue;
        const TListLevel &level = list->Levels[0];
        const bool qualifies = list->IsNumberedLevel(0) && level.StartNumber == 1 &&
                               IsPlainNumberFormat(static_cast<int32_t>(level.NumberFormat)) &&
                               level.LevelText == WideString{char16_t(0), u'.'} &&
                               level.Option(loFollow) == lfTab;
        const int32_t listLevel = std::max(0, GetParAttr(par.Attrs(), pfListLevel));
        const int32_t prevList =
            p > 0 ? GetParAttr(doc.ParagraphAt(p - 1)->Attrs(), pfList) : kUnsetParAttr;
        // An item numbered 3 right after a paragraph outside its list counts as a break:
        // EnterListItem opens an ol without a start number, so HTML would count from 1 again.
        const bool breaks = (!list->SingleLevel && listLevel > 0) ||
                            GetParAttr(par.Attrs(), pfFirstIndent) >= 0 ||
                            (par.ListNumber > 1 && prevList != handle);
        if (!qualifies || breaks)
            dropped.insert(static_cast<ObjectHandle>(handle));
        else
            plain.insert(static_cast<ObjectHandle>(handle));
    }
    for (ObjectHandle handle : dropped)
        plain.erase(handle);
    return plain;
}

bool IsSymbolLabel(const TListLevel &level)
{
    return IsSymbolFontHandle(level.LabelFormat[caFont]);
}

// Format 255 is ordered here and decimal in ListStyleType, so the two have to change together.
bool IsOrderedFormat(int32_t format)
{
    return format < 23 || format == 255;
}

} // namespace

void FindListItems(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    run.ListItemOf.assign(static_cast<size_t>(doc.ParagraphCount()), -1);
    // With manual lists the -1 entries stay, so IsListItem is false throughout and the labels are
    // walked as text.
    if (run.Settings.ManualLists)
        return;
    const std::set<ObjectHandle> plain = PlainNumberedLists(run);
    const int32_t last = doc.StoryLastPar(spMain);
    for (int32_t p = 0; p <= last; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        const int32_t handle = GetParAttr(par.Attrs(), pfList);
        if (handle <= 0 || handle == kUnsetParAttr || !par.HasListLabel() ||
            EpubSlotOfPar(doc, p) != 0)
            continue;
        const TAutoList *list = doc.List(static_cast<ObjectHandle>(handle));
        if (!list)
            continue;
        const int32_t listLevel = std::clamp(GetParAttr(par.Attrs(), pfListLevel), 0, 8);
        const int32_t used = list->UsedLevel(listLevel);
        const TListLevel &level = list->Levels[used];
        // A bullet needs a one-character label that is a picture or set in a symbol font. A dash
        // in an ordinary font does not qualify.
        const bool bullet = list->IsBulletLevel(listLevel) && level.LevelText.size() == 1 &&
                            (level.PictureBullet != kNoHandle || IsSymbolLabel(level));
        if (!bullet && !plain.count(static_cast<ObjectHandle>(handle)))
            continue;
        ListItemRecord record;
        std::memset(&record, 0, sizeof record);
        record.Attrs = NormalizedPar(run, p);
        ClearParAttr(record.Attrs, pfFirstIndent);
        record.Format = static_cast<int32_t>(level.NumberFormat);
        record.Level = list->SingleLevel ? 0 : listLevel;
        run.ListItems.Add(&record, 1);
        run.ListItemOf[static_cast<size_t>(p)] = run.ListItems.IndexOf(&record);
    }
}

// The bounds test also makes this false while ListItemOf is still empty. Paragraphs are not items
// while the cover chapter is being written.
bool IsListItem(const TEpubRun &run, int32_t par)
{
    return !run.InCoverChapter && par >= 0 && par < static_cast<int32_t>(run.ListItemOf.size()) &&
           run.ListItemOf[static_cast<size_t>(par)] >= 0;
}

// An inner list stands inside an li of the outer one, so closing it closes that li as well. Going
// from two open ordered lists to depth 0 ends ol, li and ol, in that order.
void CloseLists(TEpubRun &run, size_t depth)
{
    while (run.OpenLists.size() > depth) {
        run.Lines.push_back(run.OpenLists.back().Ordered ? "</ol>" : "</ul>");
        run.OpenLists.pop_back();
        if (!run.OpenLists.empty())
            run.Lines.push_back("</li>");
    }
}

int32_t EnterListItem(TEpubRun &run, int32_t par)
{
    const int32_t index = run.ListItemOf[static_cast<size_t>(par)];
    ListItemRecord record;
    std::memcpy(&record, run.ListItems.RecordAt(static_cast<size_t>(index)), sizeof record);
    const bool ordered = IsOrderedFormat(record.Format);
    const int32_t number = run.Doc.ParagraphAt(par)->ListNumber;
    // An ordered item at the depth already open must continue by one: after 4 comes 5, while a 1
    // closes everything and begins a new ol. A format other than that of the innermost list closes
    // everything too.
    if (!run.OpenLists.empty() &&
        (run.OpenLists.back().Format != record.Format ||
         (ordered && static_cast<size_t>(record.Level + 1) == run.OpenLists.size() &&
          number != run.LastListNumber + 1)))
        CloseLists(run, 0);
    const size_t depth = static_cast<size_t>(record.Level) + 1;
    CloseLists(run, depth);
    // A list may not stand directly inside another in HTML, so each further level gets an li to
    // carry it. A level 2 bullet with nothing open pushes ul, li, ul, li, ul.
    while (run.OpenLists.size() < depth) {
        if (!run.OpenLists.empty())
            run.Lines.push_back("<li class=\"linone\">");
        run.Lines.push_back(ordered ? "<ol>" : "<ul>");
        run.OpenLists.push_back({ordered, record.Format});
    }
    run.LastListNumber = number;
    return index;
}

const char *ListStyleType(const ListItemRecord &record)
{
    switch (record.Format) {
    case 1:
        return "upper-roman";
    case 2:
        return "lower-roman";
    case 3:
        return "upper-alpha";
    case 4:
        return "lower-alpha";
    case 22:
        return "decimal-leading-zero";
    default:
        break;
    }
    if (record.Format >= 23 && record.Format != 255) {
        static const char *const bullets[] = {"disc", "circle", "square"};
        // FindListItems clamps the level to 0 to 8, so the index is never negative. Level 4 gives
        // 4 % 3 = 1, circle.
        return bullets[record.Level % 3];
    }
    return "decimal";
}

} // namespace epub_lists
