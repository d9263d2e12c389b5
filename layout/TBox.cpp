#include "layout/TBox.h"

#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "foundation/ProgramMemory.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/tables/TTableBox.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Released boxes by kind; bkCell and bkTable are made by table layout.
std::array<std::vector<std::unique_ptr<TBox>>, kBoxKindCount> pools;

std::unique_ptr<TBox> MakeBox(TBoxKind kind)
{
    switch (kind) {
    case bkPage:
        return std::make_unique<TPage>();
    case bkTable:
        return std::make_unique<TTableBox>();
    case bkCell:
        return std::make_unique<TCellBox>();
    default:
        return std::make_unique<TBox>();
    }
}

void ResetBox(TBox &box)
{
    box.Flags = 0;
    box.Story = kNoStory;
    box.HitDepth = 0;
    box.Column = kSingleColumn;
    box.Children.clear();
    box.Lines.clear();
    box.Bounds = box.PixelBounds = box.InnerMargins = box.PixelInnerMargins = {};
    box.MaxHeight = kUnlimitedHeight;
    box.ColumnLineBottom = 0;
    box.ExtraRoom = 0;
    box.FillY = 0;
    box.HitDistanceX = box.HitDistanceY = 0;
    box.Index = 0;
    if (box.Kind == bkTable)
        static_cast<TTableBox &>(box).ClearTableFields();
    else if (box.Kind == bkCell)
        static_cast<TCellBox &>(box).ClearCellFields();
}

// Every box from this one up to its column is the first child of its parent.
bool IsFirstUpToColumn(const TBox &box)
{
    for (const TBox *b = &box; b->Parent && !(b->Flags & kBoxColumn); b = b->Parent) {
        // A cell only needs no cell of its table box to start above it.
        if (b->Kind == bkCell) {
            if (std::any_of(b->Parent->Children.begin(), b->Parent->Children.end(),
                            [b](const TBox *c) { return c->Bounds.top < b->Bounds.top; }))
                return false;
            continue;
        }
        if (b->Parent->Children.empty() || b->Parent->Children.front() != b)
            return false;
    }
    return true;
}

const TBox *ColumnOf(const TBox &box)
{
    const TBox *b = &box;
    while (b && !(b->Flags & kBoxColumn))
        b = b->Parent;
    return b;
}

// A plain cell's border below reaches half its width under the cell.
int32_t HalfBottomBorder(const TBox &child)
{
    if (child.Kind != bkCell || (child.Flags & (kBoxRowEnd | kBoxMergedContinuation)))
        return 0;
    const TTableCell *cell = static_cast<const TCellBox &>(child).Cell();
    return cell ? cell->EffectiveWidths[csBottom] / 2 : 0;
}

// What a plain cell asks of its table: a row of exact height never takes more than that
// height, whatever its text needs (the text below it is cut off). The row's height itself
// is given when the row is finished. A cell merged over rows takes what its text needs:
// the rows it spans give their own heights.
int32_t CellShortfall(const TBox &box, int32_t shortfall)
{
    if (box.Kind != bkCell || (box.Flags & (kBoxRowEnd | kBoxMergedContinuation)))
        return shortfall;
    const auto &cell = static_cast<const TCellBox &>(box);
    const TTableRow *row = cell.RowRecord();
    if (!row || row->Height >= 0 || cell.MergeEnd > cell.RowNumber)
        return shortfall;
    return std::min(shortfall, -row->Height - cell.Height());
}

} // namespace

TBox *NewBox(TBox *parent, TBoxKind kind, TDoc &doc)
{
    auto &pool = pools[kind];
    std::unique_ptr<TBox> made;
    if (pool.empty()) {
        made = MakeBox(kind);
    } else {
        made = std::move(pool.back());
        pool.pop_back();
    }
    TBox *box = made.release();
    box->Kind = kind;
    ResetBox(*box);
    box->Doc = &doc;
    box->Parent = parent;
    box->Page = parent ? (parent->Parent ? parent->Page : static_cast<TPage *>(parent)) : nullptr;
    if (kind == bkPage)
        static_cast<TPage *>(box)->ClearPageFields();
    if (parent)
        parent->Children.push_back(box);
    return box;
}

namespace {

void ReleaseBoxTree(TBox *box, bool keepInPool);

void ReleaseBoxList(std::vector<TBox *> &boxes, bool keepInPool)
{
    for (TBox *box : boxes)
        ReleaseBoxTree(box, keepInPool);
    boxes.clear();
}

void ReleaseBoxTree(TBox *box, bool keepInPool)
{
    for (TLine *line : box->Lines) {
        if (line && line->Box == box)
            line->Box = nullptr;
    }
    box->Lines.clear();
    ReleaseBoxList(box->Children, keepInPool);
    if (box->Kind == bkPage)
        static_cast<TPage *>(box)->ClearPageFields();
    std::unique_ptr<TBox> owned(box);
    if (keepInPool)
        pools[box->Kind].push_back(std::move(owned));
}

} // namespace

// The heap total is read once per release: reading it walks the allocator's arenas, and a
// table's rows release tens of thousands of boxes at a time.
void ReleaseBox(TBox *box)
{
    ReleaseBoxTree(box, !IsAbovePoolMemoryLimit());
}

void ReleaseBoxes(std::vector<TBox *> &boxes)
{
    ReleaseBoxList(boxes, !IsAbovePoolMemoryLimit());
}

size_t PooledBoxCount(TBoxKind kind)
{
    return pools[kind].size();
}

void FreeBoxPools()
{
    for (auto &pool : pools)
        pool.clear();
}

TPage &TBox::RootPage()
{
    return Page ? *Page : static_cast<TPage &>(*this);
}

void TBox::AddLine(TLine &line)
{
    // A line stands in one box only.
    if (line.Box && line.Box != this)
        line.Box->ClearLineSlot(line);
    line.Box = this;
    line.IndexInBox = static_cast<uint16_t>(Lines.size());
    Lines.push_back(&line);
}

void TBox::ClearLineSlot(const TLine &line)
{
    if (line.IndexInBox < Lines.size() && Lines[line.IndexInBox] == &line)
        Lines[line.IndexInBox] = nullptr;
}

void TBox::TruncateLines(size_t count)
{
    for (size_t i = count; i < Lines.size(); ++i) {
        if (Lines[i] && Lines[i]->Box == this)
            Lines[i]->Box = nullptr;
    }
    if (count < Lines.size())
        Lines.resize(count);
}

TLine *TBox::LastLine() const
{
    for (auto it = Lines.rbegin(); it != Lines.rend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

int32_t TBox::HeightNeededFor(const TBox &child) const
{
    if (Flags & kBoxTable)
        return child.Bounds.bottom + HalfBottomBorder(child);
    if (!(Flags & (kBoxColumn | kBoxStory)) && Kind != bkPage)
        return child.Height();
    int32_t sum = 0;
    for (const TBox *box : Children)
        sum += box->Height();
    return sum;
}

bool TBox::TryGrow(TBox &child, int32_t amount, bool force, int32_t &granted)
{
    granted = 0;
    // Row-end boxes and merged-cell continuations are filled whatever room is left.
    force = force || Doc->StateFlag(sfForcedGrowth);
    int32_t grant = amount;
    if (child.MaxHeight != kUnlimitedHeight && child.Height() + amount > child.MaxHeight) {
        if (!force)
            return false;
        grant = child.MaxHeight - child.Height();
        if (grant < 1)
            return false;
    }
    const int32_t shortfall = CellShortfall(
        *this, HeightNeededFor(child) + grant + InnerMargins.top + InnerMargins.bottom - Height());
    int32_t missing = 0;
    if (shortfall > 0) {
        int32_t got = 0;
        // A page never grows.
        bool full = Parent && Parent->TryGrow(*this, shortfall, force, got);
        if (!full && !force)
            return false;
        missing = shortfall - got;
    }
    granted = std::max(0, grant - missing);
    child.Bounds.bottom += granted;
    return granted >= amount || (force && granted > 0);
}

void TBox::StackFrom(int32_t y)
{
    for (TBox *box : Children) {
        const int32_t height = box->Height();
        box->Bounds.top = y;
        box->Bounds.bottom = y + height;
        y += height;
    }
}

void TBox::StackTop()
{
    StackFrom(InnerMargins.top);
}

void TBox::StackBottom()
{
    int32_t sum = 0;
    for (const TBox *box : Children)
        sum += box->Height();
    StackFrom(Height() - InnerMargins.bottom - sum);
}

void TBox::StackCentre()
{
    int32_t sum = 0;
    for (const TBox *box : Children)
        sum += box->Height();
    StackFrom(InnerMargins.top + std::max(0, InnerHeight() - sum) / 2);
}

bool TBox::IsEmpty() const
{
    if (std::any_of(Lines.begin(), Lines.end(), [](const TLine *line) { return line; }))
        return false;
    return std::all_of(Children.begin(), Children.end(),
                       [](const TBox *box) { return box->IsEmpty(); });
}

bool TBox::IsAtTop() const
{
    if (!IsEmpty())
        return false;
    const TBox *column = ColumnOf(*this);
    if (!column)
        return true;
    const TBox *body = column->Parent;
    if (body && body->Parent) {
        for (const TBox *box : body->Parent->Children) {
            if (box == body)
                break;
            if (box->Flags & kBoxSectionBody)
                return false;
        }
    }
    return IsFirstUpToColumn(*this);
}

int32_t TBox::GetTextWidth(const TPar &par) const
{
    const int32_t mode = Doc->ViewMode();
    if (mode != vmPrintLayout && !par.Attrs().InTable) {
        if (mode == vmDraftWrapped)
            return LayoutStateOf(*Doc).Content.WidestText;
        TSection *section = Doc->SectionOfPar(par.GetIndex());
        return section->PageSetup.TextWidth;
    }
    return InnerWidth();
}
