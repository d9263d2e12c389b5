#pragma once
// A node of the layout box tree: page → section bodies → columns → story boxes →
// paragraph boxes (and table and cell boxes). Only paragraph boxes (and header, footer
// and drop-cap frame boxes) hold lines. Bounds are twips relative to the parent's
// origin; lines keep their top relative to the inner top of their box. Boxes come from
// per-kind pools (NewBox) and go back with ReleaseBox.
#include "document/TTextPos.h"
#include "foundation/Geometry.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

class TDoc;
class TLine;
class TPage;
class TPar;

// Box flags.
constexpr uint32_t kBoxSectionBody = 0x1;
constexpr uint32_t kBoxColumn = 0x2;
constexpr uint32_t kBoxStory = 0x4; // own flow: main text, notes, header or footer
constexpr uint32_t kBoxHoldsLines = 0x8;
constexpr uint32_t kBoxTable = 0x10;
constexpr uint32_t kBoxCell = 0x20;
constexpr uint32_t kBoxCellPreviousEmpty = 0x40;
constexpr uint32_t kBoxCellEnded = 0x80;
constexpr uint32_t kBoxCellFirstRow = 0x100;
constexpr uint32_t kBoxRowEnd = 0x200;
constexpr uint32_t kBoxMergedContinuation = 0x400;
constexpr uint32_t kBoxTableStarts = 0x800;
constexpr uint32_t kBoxTableEnds = 0x1000;
constexpr uint32_t kBoxRestoring = 0x2000;      // page: a saved layout state is being restored
constexpr uint32_t kBoxBottomAnchored = 0x4000; // footer: grows upward
constexpr uint32_t kBoxRepeatsHeaderRows = 0x8000;
constexpr uint32_t kBoxDropCapFrame = 0x10000;

// Fill flags returned by TBox::Fill and the paragraph flow.
constexpr uint32_t kFillNothingPlaced = 0x1;
constexpr uint32_t kFillShapesMoved = 0x2;
constexpr uint32_t kFillComplete = 0x4;
constexpr uint32_t kFillBoxFull = 0x8;
constexpr uint32_t kFillPageBreak = 0x10;
constexpr uint32_t kFillColumnBreak = 0x20;
constexpr uint32_t kFillSectionBreak = 0x40;
constexpr uint32_t kFillStops = kFillPageBreak | kFillColumnBreak | kFillSectionBreak;

enum TBoxKind : uint8_t
{
    bkBox = 0,
    bkCell = 1,
    bkTable = 2,
    bkPage = 3,
};
constexpr int kBoxKindCount = 4;

constexpr uint8_t kNoStory = 255;
constexpr uint8_t kSingleColumn = 255; // one column, or a draft view
constexpr int32_t kUnlimitedHeight = INT_MAX;

class TBox
{
public:
    TBox() = default;
    virtual ~TBox() = default;
    TBox(const TBox &) = delete;
    TBox &operator=(const TBox &) = delete;

    TDoc *Doc = nullptr;
    uint32_t Flags = 0;
    uint8_t Kind = bkBox;
    uint8_t Story = kNoStory; // TStoryPart shown
    uint8_t HitDepth = 0;
    uint8_t Column = kSingleColumn;
    TBox *Parent = nullptr;
    TPage *Page = nullptr; // the page at the root; a page's own is nil
    std::vector<TBox *> Children;
    std::vector<TLine *> Lines; // slots of lines that left are nil
    TRect Bounds;               // twips, relative to the parent's origin
    TRect PixelBounds;
    int32_t MaxHeight = kUnlimitedHeight;
    TRect InnerMargins; // padding: left, top, right, bottom, twips
    TRect PixelInnerMargins;
    int32_t ColumnLineBottom = 0;
    int16_t ExtraRoom = 0; // columns: room below the last line granted by balancing
    int32_t FillY = 0;     // from the inner top, where the next line goes
    int32_t HitDistanceX = 0;
    int32_t HitDistanceY = 0;
    int32_t Index = 0; // page index, cell index or a table's first paragraph

    int32_t Width() const { return Bounds.Width(); }
    int32_t Height() const { return Bounds.Height(); }
    int32_t InnerWidth() const { return Width() - InnerMargins.left - InnerMargins.right; }
    int32_t InnerHeight() const { return Height() - InnerMargins.top - InnerMargins.bottom; }
    TPage &RootPage();

    // Places line at the end of the line list.
    void AddLine(TLine &line);
    // Clears the slot of a line that leaves the box.
    void ClearLineSlot(const TLine &line);
    // Cuts the line list to count lines; the removed lines lose their box.
    void TruncateLines(std::size_t count);
    // The last line still in the list, nil when there is none.
    TLine *LastLine() const;

    // Asks this box to let child grow by amount; see the box-filling rules. granted
    // receives what child got. True when the full amount (with force: any) was granted.
    bool TryGrow(TBox &child, int32_t amount, bool force, int32_t &granted);

    // Puts the children one below the other from the inner top, or so that they end at
    // the inner bottom, keeping their heights.
    void StackTop();
    void StackBottom();
    // From the inner top plus half the free height.
    void StackCentre();

    // Fills the box from range, advancing range.Start past what was placed; returns
    // fill flags (BoxFill.cpp).
    uint32_t Fill(TTextRange &range);

    // No lines at any depth.
    bool IsEmpty() const;
    // Empty, first in its column and the column's section body first on the page.
    bool IsAtTop() const;
    // The width lines of par get in this box, twips.
    int32_t GetTextWidth(const TPar &par) const;

private:
    int32_t HeightNeededFor(const TBox &child) const;
    void StackFrom(int32_t y);
};

// A box of the kind from its pool, under parent (nil for a page).
TBox *NewBox(TBox *parent, TBoxKind kind, TDoc &doc);
// Detaches the box's lines, releases its children and returns it to its pool, or frees
// it once the program's allocated total passes 1 GiB.
void ReleaseBox(TBox *box);
// Releases every box of the list and empties it.
void ReleaseBoxes(std::vector<TBox *> &boxes);
// Boxes of the kind the pool holds now.
size_t PooledBoxCount(TBoxKind kind);
// Frees the pooled boxes.
void FreeBoxPools();
