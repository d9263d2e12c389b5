// TDocForm::HitTest: the page, boxes and text position under a window point.
#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/TShape.h"
#include "document/view/CollapsedHeadings.h"
#include "document/words/WordUnits.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/shapes/ShapeHitTest.h"
#include "docwindow/tables/TableHitTest.h"
#include "foundation/ScreenUnits.h"
#include "layout/BoxQueries.h"
#include "layout/HitTests.h"
#include "layout/PageArrangement.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/InlinePictureGeometry.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

// Tolerances in pixels at 96 dpi.
constexpr int32_t kPageGap = 5;
constexpr int32_t kMarginZone = 8;
constexpr int32_t kToggleWidth = 9;
// Line heights are kept in measuring units, 16 per screen pixel at 100 %.
constexpr int32_t kExactPerScreen = 1600;

// "View" "Flags" bit: white space between pages hidden.
constexpr uint32_t kViewFlagHideWhiteSpace = 0x8;
// "General" "FlagsDOn" bit: a click on a list label selects the labels of its list.
constexpr uint32_t kFlagsDOnClickableListLabels = 0x400;

int32_t Scaled(int32_t pixels)
{
    return pixels * ScreenDpi() / 96;
}

bool IsDraftView(const TDoc &doc)
{
    return doc.ViewMode() != vmPrintLayout;
}

bool IsBreakChar(char16_t ch)
{
    return ch >= scParMark && ch <= scPageBreak;
}

bool IsWhiteSpace(char16_t ch)
{
    return ch == scNonBreakingSpace || ch == 0x20 || ch == 0xA0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200B) || ch == 0x202F || ch == 0x205F || ch == 0x3000 ||
           ch == 0xFEFF;
}

// The zone above a page whose point means "between the pages" in print layout.
bool InGapAbove(const TRect &page, TPoint point)
{
    int32_t height = Scaled(kPageGap);
    const bool whiteSpaceShown =
        !(GetDocumentSettings().Options().ViewFlags & kViewFlagHideWhiteSpace);
    if (whiteSpaceShown && page.top <= 10)
        height += Scaled(kPageGap);
    return point.x >= page.left && point.x < page.right && point.y >= page.top - height &&
           point.y < page.top + 1;
}

// The page under the view point among the visible pages (one more on each side); in the
// draft views the nearest end page when none holds it.
TPage *FindPageAt(TDoc &doc, TPoint point, bool &inGap)
{
    const std::vector<TPage *> &pages = LayoutStateOf(doc).Pages;
    if (pages.empty())
        return nullptr;
    const int32_t count = int32_t(pages.size());
    const int32_t first = std::max(GetFirstVisiblePage(doc) - 1, 0);
    const int32_t last = std::min(GetLastVisiblePage(doc) + 1, count - 1);
    const bool draft = IsDraftView(doc);
    // With white space hidden the pages stand closer than a gap zone is high: the zone
    // above a page wins over the page before it.
    for (int32_t i = first; i <= last && !draft && !doc.PrintPreview(); ++i) {
        if (InGapAbove(ShownPageRect(doc, *pages[size_t(i)]), point)) {
            inGap = true;
            return nullptr;
        }
    }
    for (int32_t i = first; i <= last; ++i) {
        const TRect rect = ShownPageRect(doc, *pages[size_t(i)]);
        const int32_t x = draft ? rect.left : point.x;
        if (x >= rect.left && x < rect.right && point.y >= rect.top && point.y < rect.bottom)
            return pages[size_t(i)];
    }
    if (!draft)
        return nullptr;
    return point.y >= pages.front()->PixelBounds.top ? pages.back() : pages.front();
}

// Box and TextBox for a point relative to the page.
void FindBoxes(TPage &page, TPoint point, StorySet stories, THitTestInfo &info)
{
    info.Box = FindNearestChild(page, point.x, point.y, stories, true);
    if (info.Box && stories == kAllStories && info.Box->Story == spHeadersFooters)
        return; // header and footer text counts only while it is edited
    info.TextBox = FindNearestChild(page, point.x, point.y, stories, false);
    if (!info.Box || !info.TextBox || HasAncestor(info.TextBox, info.Box))
        return;
    const TPoint box = PixelToAncestor(info.Box, {0, 0}, &page);
    if (TBox *inner = FindNearestChild(*info.Box, point.x - box.x, point.y - box.y, stories, false))
        info.TextBox = inner;
}

// The box's last line whose top lies at or above y (pixels from the box), else its first.
TLine *LineAtY(const TDoc &doc, const TBox &box, int32_t y)
{
    TLine *first = nullptr;
    for (auto it = box.Lines.rbegin(); it != box.Lines.rend(); ++it) {
        if (*it == nullptr)
            continue;
        first = *it;
        if (doc.TwipsToPixelsY(box.InnerMargins.top + first->Top) <= y)
            return first;
    }
    return first;
}

// The line's last caret boundary: before a break character that ends it.
int32_t EndBoundary(const TLine &line)
{
    if (line.Length > 0 && IsBreakChar(line.Par->CharAt(line.StartOffset + line.Length - 1)))
        return line.Length - 1;
    return line.Length;
}

class TextLocator
{
public:
    TextLocator(TDoc &doc, TLine &line, THitTestInfo &info) : doc_(doc), line_(line), info_(info) {}

    // x relative to the text origin of the line's box, y to the box.
    void Locate(int32_t x, int32_t y)
    {
        const int32_t start = line_.StartOffset;
        SetPos(line_.Par->GetIndex(), start, info_.CaretPos);
        info_.CaretPos.Line = line_.Index;
        info_.LineX = x;
        info_.LineY = y;
        const int32_t top = doc_.TwipsToPixelsY(line_.Box->InnerMargins.top + line_.Top);
        info_.InLineVert = y >= top && y < top + line_.GetPixelHeight();
        const int32_t target = TargetX(x);
        const int32_t j = FirstBoundaryAtOrRight(target);
        const bool nearerPrevious = j > 0 && target - CharX(j - 1) < CharX(j) - target;
        info_.CaretPos.Offset = start + j - (nearerPrevious ? 1 : 0);
        info_.CharPos = info_.CaretPos;
        info_.CharPos.Offset = start + j - (j > 0 && target < CharX(j) ? 1 : 0);
        info_.CharBeforePos = info_.CaretPos;
        info_.CharBeforePos.Offset = start + std::max(j - 1, 0);
        if (IsWhiteSpace(line_.Par->CharAt(info_.CharBeforePos.Offset)))
            info_.CharBeforePos.Offset = kNoHitPosition;
        const bool onLine = info_.InLineVert && info_.InLineHorz;
        info_.InSelection = onLine && IsOnSelection();
        info_.OnObject = onLine && target > CharX(info_.CharPos.Offset - start) &&
                         line_.Par->CharAt(info_.CharPos.Offset) == kObjectChar;
        if (info_.OnObject)
            FindObjectHandle(x, y, top);
        FindAddress();
        if (info_.InLineVert)
            FindHeading();
    }

private:
    int32_t CharX(int32_t boundary) { return doc_.ApplyZoom(line_.GetCharX(boundary)); }

    // The x the boundary search uses; sets InLineHorz and LeftOfText.
    int32_t TargetX(int32_t x)
    {
        info_.InLineHorz = true;
        const int32_t end = CharX(EndBoundary(line_));
        const int32_t start = CharX(0);
        if (x > end) {
            info_.InLineHorz = false;
            return end;
        }
        if (x < start) {
            info_.InLineHorz = false;
            const int32_t zone = Scaled(kMarginZone) / (line_.ShowsListLabel() ? 2 : 1);
            info_.LeftOfText = start - x > zone;
            info_.OnListLabel =
                line_.ShowsListLabel() && ListLabelsClickable() && x > start - LabelWidth();
            info_.OnCollapseToggle = start - x < 2 * Scaled(kToggleWidth) && IsCollapsible();
            return start;
        }
        return x;
    }

    static bool ListLabelsClickable()
    {
        return (GetDocumentSettings().Options().FlagsDOn & kFlagsDOnClickableListLabels) != 0;
    }

    int32_t LabelWidth() const
    {
        const TPar *label = line_.Par->LabelPar();
        if (!label || label->Lines().empty())
            return 0;
        return doc_.ApplyZoom(label->Lines().front()->TextWidth());
    }

    // A heading line without a list label, whose toggle stands left of its text.
    bool IsCollapsible() const
    {
        return !line_.ShowsListLabel() && line_.StartsParagraphText() &&
               CollapsedHeadings(doc_).CanCollapseHeading(line_.Par->GetIndex());
    }

    int32_t FirstBoundaryAtOrRight(int32_t target)
    {
        const int32_t end = EndBoundary(line_);
        for (int32_t j = 0; j < end; ++j) {
            if (CharX(j) >= target)
                return j;
        }
        return end;
    }

    // On selected text, and not on the line of a selection that only ends here.
    // The placeholder's picture stands on the line's baseline, as wide as its cell.
    void FindObjectHandle(int32_t x, int32_t y, int32_t top)
    {
        info_.ObjectShape = doc_.ShapeAtPos(info_.CharPos);
        const TShape *shape = doc_.Shape(info_.ObjectShape);
        if (!shape)
            return;
        const int32_t index = info_.CharPos.Offset - line_.StartOffset;
        const int32_t bottom =
            top + line_.GetPixelHeight() -
            platform::MulDiv(line_.Descent, doc_.ZoomInEffect(), kExactPerScreen);
        const int32_t height = doc_.TwipsToPixelsY(shape->ScaledSize().second);
        info_.ObjectRect = {CharX(index), bottom - height, CharX(index + 1), bottom};
        const TTextRange *only =
            doc_.Selection().Count() == 1 ? doc_.Selection().GetRange(0) : nullptr;
        const bool onlyObject = info_.InSelection && only && only->Start.Par == info_.CharPos.Par &&
                                only->End.Par == info_.CharPos.Par &&
                                only->Start.Offset == info_.CharPos.Offset &&
                                only->End.Offset == info_.CharPos.Offset + 1;
        if (onlyObject && !shape->IsHorizontalRule())
            info_.ObjectResizeHandle = uint8_t(PictureHandleAt(info_.ObjectRect, {x, y}));
    }

    bool IsOnSelection()
    {
        const TCompoundFragment &selection = doc_.Selection();
        if (IsFragmentEmpty(&selection) || !IsPosInFragment(info_.CharPos, selection))
            return false;
        const int32_t par = info_.CaretPos.Par;
        const int32_t lineEnd = line_.StartOffset + line_.Length;
        for (int32_t i = 0; i < selection.Count(); ++i) {
            const TTextPos &start = selection.GetRange(i)->Start;
            if (start.Par != par || start.Offset < lineEnd)
                return true;
        }
        return false;
    }

    void FindAddress()
    {
        info_.AddressRun = WordUnits(doc_, nullptr).GetLinkTokenAt(info_.CaretPos);
        const TTextRun &run = info_.AddressRun;
        info_.OnAddress = info_.InLineVert && info_.InLineHorz && run.Length > 0 &&
                          info_.CaretPos.Offset < run.Offset + run.Length;
    }

    void FindHeading()
    {
        TPar *par = line_.Par;
        const int32_t index = info_.CaretPos.Par;
        if (doc_.StoryOfPar(index) == spMain && par->Attrs().InTable == 0 &&
            par->Attrs().OutlineLevel != kBodyTextOutlineLevel)
            info_.HeadingPar = par;
    }

    TDoc &doc_;
    TLine &line_;
    THitTestInfo &info_;
};

} // namespace

bool TDocForm::HitTest(int32_t x, int32_t y, uint8_t stories, THitTestInfo &info)
{
    info = THitTestInfo{};
    if (doc_ == nullptr)
        return false;
    const TPoint point = ClientToDoc({x, y});
    TPage *page = FindPageAt(*doc_, point, info.InPageGap);
    if (page == nullptr)
        return false;
    info.CaretPos.Page = page->Index;
    if (StateFlags & dfsDragSelect)
        stories = StoryBit(uint8_t(doc_->StoryOfPar(doc_->Anchor.Par)));
    const TPoint inPage{point.x - page->PixelBounds.left, point.y - page->PixelBounds.top};
    FindBoxes(*page, inPage, stories, info);
    HitTestTables(*doc_, *page, point, info);
    HitTestShapes(*doc_, *page, inPage, info);
    if (info.TextBox == nullptr)
        return false;
    const TPoint origin = GetViewOrigin(info.TextBox);
    TLine *line = LineAtY(*doc_, *info.TextBox, point.y - origin.y);
    if (line == nullptr)
        return false;
    // Character positions start at the box's inner left.
    const int32_t textLeft = origin.x + doc_->TwipsToPixelsX(info.TextBox->InnerMargins.left);
    TextLocator(*doc_, *line, info).Locate(point.x - textLeft, point.y - origin.y);
    return false;
}
