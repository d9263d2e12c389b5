// The blocks of the ePub's chapters: paragraphs, headings and list items, with their border
// groups, shading, drop caps and horizontal rules.
#include "document/BorderLineType.h"
#include "document/TBorderSet.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/TField.h"
#include "document/selection/SelectionFormats.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "files/ExportLayout.h"
#include "files/html/HtmlVocabulary.h"
#include "output/EpubFormats.h"
#include "output/EpubLists.h"
#include "output/EpubNumbers.h"
#include "output/EpubParWalker.h"
#include "output/EpubRun.h"
#include "output/EpubStyleSheet.h"

#include <algorithm>

using epub_css::kPaddingBase;
using epub_css::ParFormatToCss;
using epub_css::StripSemicolon;
using epub_formats::LineHeightOf;
using epub_formats::NormalizedPar;
using epub_formats::NormalizedRecord;
using epub_lists::CloseLists;
using epub_lists::EnterListItem;
using epub_lists::IsListItem;
using epub_numbers::Num;
using epub_walk::ParWalker;

// Two kinds of paragraph are left out: a page break standing alone outside a table, and a heading
// whose first character is struck through. Lengths include the paragraph's end character, so a
// lone break has length 2. A heading inside a note counts as ordinary text here.
bool IsEpubSkippedPar(TEpubRun &run, int32_t par)
{
    TDoc &doc = run.Doc;
    TPar &p = *doc.ParagraphAt(par);
    const bool heading = EpubHeadingNumber(doc, par) != 0 && !doc.IsNotePar(par);
    if (!heading) {
        return p.Length() == 2 && p.CharAt(0) == scPageBreak && p.ShapeFields().empty() &&
               !IsParInTable(doc, par);
    }
    // Steps over a leading page break to reach the heading's own first character. A heading with
    // nothing after it has no format to test and is kept.
    const int32_t offset = p.CharAt(0) == scPageBreak ? 1 : 0;
    if (offset >= p.Length() - 1)
        return false;
    TCharAttrs attrs;
    GetParCharFormatAt(doc, par, offset, attrs);
    return attrs[caStrike] == 1;
}

namespace {

bool HasList(const TPar &par)
{
    return par.HasListLabel() && par.LabelPar() && par.LabelPar()->Length() > 1;
}

bool IsFirstNotePar(TEpubRun &run, int32_t par)
{
    return run.Doc.IsNotePar(par) && FindFieldAt(run.Doc, {par, 0}, fkNoteMark) != kNoHandle;
}

// Decides between walking the paragraph and writing a placeholder space. With length 2 there is
// one character before the end, and a lone column or page break does not count as content.
bool HasContent(TEpubRun &run, int32_t par)
{
    TPar &p = *run.Doc.ParagraphAt(par);
    if (p.Length() > 2 || HasList(p) || !p.ShapeFields().empty() || IsFirstNotePar(run, par))
        return true;
    if (p.Length() == 2) {
        const char16_t first = p.CharAt(0);
        return first != scColumnBreak && first != scPageBreak;
    }
    return false;
}

// Goes through all the document's fields on each call, so its cost grows with their number. With
// notesToo the note references are included, for callers that do not walk the paragraph's text.
std::vector<ObjectHandle> AnchorFieldsStartingIn(TEpubRun &run, int32_t par, bool notesToo)
{
    std::vector<ObjectHandle> fields;
    const TFieldRegistry &registry = run.Doc.FieldRegistry();
    for (ObjectHandle handle : registry.Fields()) {
        const TField *field = run.Doc.Field(handle);
        if (!field || (field->Flags & kBookmarkHidden))
            continue;
        if (field->Kind != fkBookmark && !(notesToo && field->Kind == fkNoteReference))
            continue;
        const FieldPlace *place = registry.FindPlace(handle);
        if (place && place->Begin.Par == par)
            fields.push_back(handle);
    }
    return fields;
}

TShape *HorizontalRuleAtStart(TEpubRun &run, int32_t par)
{
    TPar &p = *run.Doc.ParagraphAt(par);
    if (p.Length() < 1 || p.CharAt(0) != kObjectChar)
        return nullptr;
    TShape *shape = run.Doc.Shape(run.Doc.ShapeAtPos({par, 0}));
    return shape && shape->IsHorizontalRule() ? shape : nullptr;
}

AnsiString HorizontalRuleStyle(TEpubRun &run, int32_t par, const TShape &shape)
{
    const TShapeProps &props = shape.Props;
    const int32_t base = EpubSlotBaseSize(run, par);
    AnsiString width;
    const int32_t percent = props.GetProp(kSpPctHR);
    // The value is in tenths of a percent: 500 gives a width of 50% and margins of 25% on both
    // sides. Outside 10 to 1000 the width in twips is used, and below 1 twip the full width.
    if (percent >= 10 && percent <= 1000) {
        const int32_t p = percent / 10;
        const std::string m = Num((100 - p) / 2);
        width = Num(p) + "%;margin-left:" + m + "%;margin-right:" + m + "%;";
    } else {
        const int32_t twips = props.GetProp(kSpWidthHR);
        width = twips < 1 ? AnsiString("100%;") : TwipsToEm(twips, base) + ";";
    }
    int32_t height = props.GetProp(kSpHeightHR);
    // Heights outside 2 to 31680 twips fall back to 30 twips, which is 1.5 points.
    if (height < 2 || height > 31680)
        height = 30;
    AnsiString align;
    // These margins come after the ones set with a percentage width, and in CSS the later
    // declaration wins. A left-aligned rule of 50% thus has no left margin and keeps 25% on the
    // right.
    const int32_t alignment = props.GetProp(kSpAlignHR);
    if (alignment == 0)
        align = ";text-align:left;margin-left:0";
    else if (alignment == 2)
        align = ";text-align:right;margin-right:0";
    AnsiString style = "width:" + width + "height:" + TwipsToEm(height, base) + ";background:" +
                       ColorToHtml(static_cast<uint32_t>(props.GetProp(kSpFillColor))) +
                       ";border:0" + align + ";";
    // Everything but the spacing is cleared, so the rule takes over no other paragraph format.
    TParAttrs spaces;
    ClearParAttrs(spaces);
    SetParAttr(spaces, pfSpaceBefore, LaidOutParSpace(run.Doc, par, true));
    SetParAttr(spaces, pfSpaceAfter, LaidOutParSpace(run.Doc, par, false));
    return StripSemicolon(style + ParFormatToCss(spaces, base));
}

// Writes the paragraph from the outside in: border group, shading, then the block itself, and
// closes them in reverse. The group can span several calls; groupLast holds its last paragraph
// while its div is open and is -1 otherwise.
void WriteOneParagraph(TEpubRun &run, int32_t par, int32_t &groupLast)
{
    TDoc &doc = run.Doc;
    TPar &p = *doc.ParagraphAt(par);
    if (IsEpubSkippedPar(run, par)) {
        // A skipped paragraph's anchors wait for the next one written, so links and contents
        // entries that point here still find a target.
        if (run.HeadingAnchors.count(par))
            run.PendingAnchors.push_back("ncx" + Num(par));
        for (ObjectHandle field : AnchorFieldsStartingIn(run, par, true))
            run.PendingAnchors.push_back("a" + Num(run.FieldNumber[field]));
        return;
    }
    // Lists have to be closed before a border or shading div opens, or that div would land inside
    // them.
    if (!IsListItem(run, par))
        CloseLists(run, 0);
    // Border group.
    const int32_t setNumber = GetParAttr(p.Attrs(), pfBorderSet);
    if (setNumber > 0 && setNumber != kUnsetParAttr) {
        if (const TBorderSet *set = GetBorderSet(setNumber)) {
            int32_t first = par;
            int32_t last = par;
            doc.GetBorderGroup(par, first, last);
            const TBorderLine *lines = set->Lines;
            // The second test opens the div anew when a group continues from an earlier chapter,
            // since each chapter starts with groupLast at -1. For a group of paragraphs 10 to 12,
            // paragraph 10 opens the div, 11 and 12 can add the line between, and the div closes
            // after 12.
            if (first == par || groupLast < par) {
                // The arrays run left, right, top, bottom, while the padding call takes top,
                // right, bottom, left.
                const int32_t types[4] = {lines[bsLeft].Type, lines[bsRight].Type,
                                          lines[bsTop].Type, lines[bsBottom].Type};
                const int32_t colors[4] = {lines[bsLeft].Color, lines[bsRight].Color,
                                           lines[bsTop].Color, lines[bsBottom].Color};
                run.Lines.push_back(
                    "<div style=\"" +
                    StripSemicolon(EpubBorders(types, colors) +
                                   EpubPadding(lines[bsTop].Spacing, lines[bsRight].Spacing,
                                               lines[bsBottom].Spacing, lines[bsLeft].Spacing)) +
                    "\">");
                groupLast = last;
            } else if (TBorderLineType(lines[bsBetween].Type) != TBorderLineType::None &&
                       lines[bsBetween].Type != kUnsetParAttr) {
                run.Lines.push_back(
                    "<div style=\"" +
                    EpubBorderEntry("border-top", lines[bsBetween].Type, lines[bsBetween].Color) +
                    "padding-bottom:" + TwipsToEm(lines[bsBetween].Spacing, kPaddingBase) +
                    "\"></div>");
            }
        }
    }
    const int32_t shading = GetParAttr(p.Attrs(), pfShading);
    const bool shaded = shading != kUnsetParAttr && shading != kAutoColor;
    if (shaded)
        run.Lines.push_back(
            "<div style=\"background:" + ColorToHtml(static_cast<uint32_t>(shading)) + "\">");
    // A rule counts as a block when nothing but the end character follows it. With more text the
    // paragraph is written normally, and the walker leaves the rule out.
    if (TShape *rule = HorizontalRuleAtStart(run, par); rule && p.Length() <= 2) {
        // An hr element cannot hold content, so the waiting anchors become empty divs in front of
        // it.
        for (AnsiString &anchor : run.PendingAnchors)
            run.Lines.push_back("<div id=\"" + anchor + "\"></div>");
        run.PendingAnchors.clear();
        for (ObjectHandle field : AnchorFieldsStartingIn(run, par, true))
            run.Lines.push_back("<div id=\"a" + Num(run.FieldNumber[field]) + "\"></div>");
        const int32_t index = EpubAddStyle(run.RuleStyles, HorizontalRuleStyle(run, par, *rule));
        run.Lines.push_back("<hr class=\"hr" + Num(index) + "\"/>");
    } else {
        const int32_t slot = EpubSlotOfPar(doc, par);
        const bool listItem = IsListItem(run, par);
        const AnsiString tag = listItem    ? AnsiString("li")
                               : slot == 0 ? AnsiString("p")
                                           : "h" + Num(slot);
        AnsiString line;
        if (listItem) {
            line = "<li class=\"li" + Num(EnterListItem(run, par)) + "\">";
        } else if (run.InCoverChapter) {
            line = "<" + tag + " class=\"p0\">";
        } else {
            const TParAttrs attrs = NormalizedPar(run, par);
            // A format that was not collected gives -1 and falls back to class 0. In slot 2, index
            // 3 gives the class "h23".
            const int32_t index =
                std::max(0, run.Slots[static_cast<size_t>(slot)].Pars.IndexOf(&attrs));
            line = "<" + tag + " class=\"" + tag + Num(index) + "\">";
        }
        for (const AnsiString &anchor : run.PendingAnchors)
            line += "<a id=\"" + anchor + "\"></a>";
        run.PendingAnchors.clear();
        if (run.HeadingAnchors.count(par))
            line += "<a id=\"ncx" + Num(par) + "\"></a>";
        ParWalker walker(run, par, false);
        if (const ObjectHandle dropCap = doc.DropCapOfPar(par)) {
            if (const TField *field = doc.Field(dropCap)) {
                walker.DropCap = dropCap;
                // Set before the walk, because the walker ignores raise codes while it holds. The
                // span opened here is closed by the field's end, or by Finish if that end does not
                // come.
                walker.InDropCap = true;
                walker.Out +=
                    "<span style=\"float:left;margin-right:" +
                    TwipsToEm(ReadDropCapRecord(*field).Distance, EpubSlotBaseSize(run, par)) +
                    "\">";
            }
        }
        if (HasContent(run, par)) {
            // Outside real lists the label is written as plain text ahead of the paragraph's own.
            if (!listItem)
                walker.WriteLabel(p);
            // Shapes attached to the paragraph go ahead of its text; those within the text are
            // written by Walk at their place.
            for (ObjectHandle handle : p.ShapeFields()) {
                const TField *field = doc.Field(handle);
                TShape *shape = field ? doc.Shape(field->Shape) : nullptr;
                if (shape && !shape->IsHorizontalRule())
                    walker.Out += WriteEpubPicture(run, *shape, par, IsParInTable(doc, par));
            }
            walker.Walk(p);
            walker.Finish();
        } else {
            // Closes the drop cap's span, if any, before the placeholder is added.
            walker.Finish();
            // Without a walk no field codes are met, so the bookmarks' anchors are added here.
            for (ObjectHandle field : AnchorFieldsStartingIn(run, par, false))
                walker.Out += "<a id=\"a" + Num(run.FieldNumber[field]) + "\"></a>";
            TCharAttrs attrs;
            SetDefaultCharAttrs(attrs);
            // The format at the paragraph's last position is used, so the no-break space that
            // keeps the empty paragraph open has the size of the text that would stand there.
            GetParCharFormatAt(doc, par, std::max(0, p.Length() - 1), attrs);
            const AnsiString cls = walker.SpanClass(NormalizedRecord(run, attrs, LineHeightOf(p)));
            walker.Out +=
                cls.empty() ? AnsiString("&#160;") : "<span class=\"" + cls + "\">&#160;</span>";
        }
        line += walker.Out + "</" + tag + ">";
        run.Lines.push_back(std::move(line));
    }
    if (shaded)
        run.Lines.push_back("</div>");
    // Comes after the shading div is closed, since that one lies inside the border group.
    if (groupLast == par) {
        run.Lines.push_back("</div>");
        groupLast = -1;
    }
}

} // namespace

// Writes from CurrentPar through last and leaves CurrentPar one past it, so the next call carries
// on from there. If CurrentPar is already past last, no paragraph is written.
void WriteEpubParagraphs(TEpubRun &run, int32_t last)
{
    int32_t groupLast = -1;
    while (run.CurrentPar <= last) {
        WriteOneParagraph(run, run.CurrentPar, groupLast);
        ++run.CurrentPar;
    }
    CloseLists(run, 0);
    // The chapter ended inside a border group, whose div must not stay open across files.
    if (groupLast >= 0)
        run.Lines.push_back("</div>");
}
