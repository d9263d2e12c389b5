// The paragraph's side of layout: its lines, indents and border space, list labels.
#include "document/ParLineLayout.h"
#include "document/PlainTextStack.h"
#include "document/TBorderSet.h"
#include "document/TPar.h"
#include "foundation/LayoutUnits.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kFollowNothing = 2;

bool IsDraftView(int32_t mode)
{
    return mode == 1 || mode == 2;
}

} // namespace

// The lines go back to the layout object that NewLine gets them from; they are not deleted here.
void TPar::ReleaseLines(std::vector<TLine *> &lines)
{
    if (lines.empty())
        return;
    ParLineLayout &layout = GetParLineLayout();
    for (TLine *line : lines)
        layout.ReleaseLine(line);
    lines.clear();
}

// Returns -1 without lines; an offset before the first line gives 0, one past the end gives the
// last line.
int32_t TPar::FindLine(int32_t offset, int32_t hint, bool preferPrevious) const
{
    if (lines_.empty())
        return -1;
    const ParLineLayout &layout = GetParLineLayout();
    auto startsAfter = [&layout](int32_t value, const TLine *line) {
        return value < layout.SpanOf(*line).StartOffset;
    };
    auto found = std::upper_bound(lines_.begin(), lines_.end(), offset, startsAfter);
    auto index = static_cast<int32_t>(std::max<std::ptrdiff_t>(found - lines_.begin() - 1, 0));
    bool atStart = layout.SpanOf(*lines_[index]).StartOffset == offset;
    if (index > 0 && atStart && hint < index &&
        (preferPrevious || !layout.EndsWithBreak(*lines_[index - 1])))
        return index - 1;
    return index;
}

// The new line begins where the last one ends, in bytes and in characters, which are counted
// separately because inline codes take up bytes. It is not added to lines_ here.
TLine *TPar::NewLine()
{
    ParLineLayout &layout = GetParLineLayout();
    int32_t startByte = 0;
    int32_t startOffset = 0;
    if (!lines_.empty()) {
        LineSpan last = layout.SpanOf(*lines_.back());
        startByte = last.StartByte + last.ByteLength;
        startOffset = last.StartOffset + last.Length;
    }
    TLine *line = layout.AcquireLine();
    layout.StartLine(*line, *this, startByte, startOffset, owner_->LayoutFormatIndex());
    return line;
}

void TPar::ResetLayout(bool relayout, int32_t width)
{
    ReleaseLines(lines_);
    if (!relayout) {
        flags_ &= ~(kParLaidOut | kParNormalized);
        return;
    }
    // Must come before Reflow: normalising moves and deletes codes, which would invalidate byte
    // positions stored in the lines.
    NormalizeCodes();
    int32_t right = attrs_.RightIndent;
    // In these views a negative right indent must not widen the text: width 9000 with indent -500
    // would otherwise give 9500.
    if (right < 0 && IsDraftView(owner_->ViewMode()))
        right = 0;
    GetParLineLayout().Reflow(*this, 0, width - right);
    flags_ |= kParLaidOut;
}

bool TPar::IsPlaced() const
{
    return (flags_ & kParLaidOut) && !lines_.empty() && GetParLineLayout().IsInBox(*lines_[0]);
}

// Clones the text but moves the lines, so the paragraph keeps its text and loses its layout.
// Returns the flags as they were before.
uint16_t TPar::SaveSnapshot(TParSnapshot &snapshot)
{
    uint16_t old = flags_;
    // Lines still held by the snapshot are given back first, as the assignment below would lose
    // their pointers.
    ReleaseLines(snapshot.Lines);
    snapshot.Lines = std::move(lines_);
    lines_.clear();
    snapshot.Text = text_->Clone();
    snapshot.Length = length_;
    snapshot.Flags = flags_;
    flags_ &= ~kParLaidOut;
    return old;
}

void TPar::RestoreSnapshot(TParSnapshot &snapshot)
{
    ReleaseLines(lines_);
    lines_ = std::move(snapshot.Lines);
    snapshot.Lines.clear();
    if (snapshot.Text) {
        Changed();
        text_->Assign(*snapshot.Text);
        snapshot.Text.reset();
    }
    length_ = snapshot.Length;
    // Set after the Changed call, so that the saved flags have the last word.
    flags_ = snapshot.Flags;
}

// Lighter than SaveSnapshot: the text is not saved, so the lines fit again only if it is the same
// when they are taken back.
void TPar::SetLayoutAside(TParLayoutAside &aside)
{
    ReleaseLines(aside.Lines);
    aside.Lines = std::move(lines_);
    lines_.clear();
    aside.Flags = flags_;
    aside.Length = length_;
    aside.SpaceBefore = SpaceBeforeInEffect;
    aside.SpaceAfter = SpaceAfterInEffect;
    flags_ &= ~(kParLaidOut | kParNormalized);
}

void TPar::TakeLayoutBack(TParLayoutAside &aside)
{
    constexpr uint16_t kMadeByLayout = kParLaidOut | kParNormalized | kParFlowsAroundObjects;
    ReleaseLines(lines_);
    lines_ = std::move(aside.Lines);
    aside.Lines.clear();
    // Only the bits made by layout are restored; the others keep changes made in the meantime.
    flags_ = (flags_ & ~kMadeByLayout) | (aside.Flags & kMadeByLayout);
    SpaceBeforeInEffect = aside.SpaceBefore;
    SpaceAfterInEffect = aside.SpaceAfter;
}

void TPar::SetLabelPar(TPar *label)
{
    // The paragraph owns its label and deletes the one being replaced, unless it is a label
    // itself. Setting the same label again must not delete it.
    if (label_ != label && !(flags_ & kParIsListLabel))
        delete label_;
    label_ = label;
}

bool TPar::IsNumberedListItem() const
{
    return attrs_.List > 0 && owner_->IsNumberedLevel(attrs_.List, attrs_.ListLevel);
}

WideString TPar::GetListLabelText()
{
    if (!IsNumberedListItem())
        return {};
    owner_->UpdateListLabelsIfStale();
    if (!label_)
        return {};
    ScopedPlainText text(*label_);
    WideString label(text.Text(), static_cast<size_t>(label_->Length()));
    if (owner_->ListFollowChar(attrs_.List, attrs_.ListLevel) == kFollowNothing)
        return label;
    // The last character of the label gives way to a space, or to nothing if the paragraph has no
    // more than one character: "1.x" becomes "1. " or "1.".
    if (!label.empty())
        label.pop_back();
    if (length_ > 1)
        label.push_back(u' ');
    return label;
}

// With a left indent of 720 and a first indent of -360, an offset preceded only by breaks gets
// 360, later ones 720.
int32_t TPar::IndentTwips(int32_t offset) const
{
    int32_t indent = attrs_.LeftIndent;
    if (IsOnlyBreaksBefore(offset))
        indent += attrs_.FirstIndent;
    return indent;
}

int32_t TPar::GetIndentPixels(int32_t offset) const
{
    int32_t dpi = owner_->ScreenDpi();
    auto toPixels = [dpi](int32_t twips) {
        return platform::MulDiv(TwipsToLayoutUnits(twips, LayoutScale{}), dpi, kTwipsPerInch);
    };
    int32_t pixels = toPixels(IndentTwips(offset));
    if (IsDraftView(owner_->ViewMode()) && !(flags_ & kParIsListLabel)) {
        // Shifts the paragraph right until its leftmost edge is at zero: with left 200 and first
        // -500 the edge is -300, so the first line moves to 0 and the others to 500.
        int32_t leftmost =
            std::min<int32_t>(attrs_.LeftIndent, attrs_.LeftIndent + attrs_.FirstIndent);
        if (leftmost < 0)
            pixels -= toPixels(leftmost);
    }
    return pixels;
}

int32_t TPar::GetBorderSpaceBelow() const
{
    if ((flags_ & kParIsListLabel) || attrs_.BorderSet <= 0)
        return 0;
    int32_t index = GetIndex();
    int32_t first = index;
    int32_t last = index;
    owner_->GetBorderGroup(index, first, last);
    const TBorderSet &set = *GetBorderSet(attrs_.BorderSet);
    // The last paragraph of a border group has the bottom line below it, the earlier ones the line
    // between paragraphs.
    const TBorderLine &line = set.Lines[last == index ? bsBottom : bsBetween];
    return line.Type == kNoBorderLine ? 0 : line.Width + line.Spacing;
}
