/*
 * Computes the vertical limits of a page's body and keeps a stack of snapshots of its box tree, so
 * that a layout step can be taken back. RestoreState cuts the tree back to the newest snapshot but
 * leaves that on the stack, so it can be applied again until DropState pops it. Both need at least
 * one saved state. A snapshot holds counts and positions, not content, so it undoes growth but not
 * changes inside the lines that are kept.
 */
#include "layout/TPage.h"

#include "document/TSection.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

constexpr size_t kSavedBoxesSlack = 16;

// Stores raw pointers, so the recorded boxes must stay alive as long as the snapshot may be
// restored.
void RecordTree(TBox &box, std::vector<SavedLayoutState::BoxState> &out)
{
    out.push_back({&box, box.Lines.size(), box.Children.size(), box.Bounds.bottom, box.FillY});
    for (TBox *child : box.Children)
        RecordTree(*child, out);
}

} // namespace

int32_t TPage::GetBodyTop() const
{
    const int32_t margin = Section ? Section->PageSetup.TopMargin : 0;
    // A header reaching below the margin pushes the body down: margin 1440 and header bottom 1800
    // give 1800.
    return HeaderBox ? std::max(margin, HeaderBox->Bounds.bottom) : margin;
}

int32_t TPage::GetBodyBottom() const
{
    const int32_t margin = Section ? Section->PageSetup.BottomMargin : 0;
    // The footer's top is measured from the page top, so it is turned round: height 15840 and top
    // 14000 give 1840.
    return FooterBox ? std::max(margin, Height() - FooterBox->Bounds.top) : margin;
}

void TPage::SaveState()
{
    auto state = std::make_unique<SavedLayoutState>();
    // Saves come in runs over a growing tree (rows of a table): the last one's size is
    // a good guess and spares the regrowth.
    if (!SavedStates.empty())
        state->Boxes.reserve(SavedStates.back()->Boxes.size() + kSavedBoxesSlack);
    RecordTree(*this, state->Boxes);
    state->NextFootnoteNumber = NextFootnoteNumber;
    state->NextEndnoteNumber = NextEndnoteNumber;
    state->Footnotes = Footnotes;
    state->Endnotes = Endnotes;
    SavedStates.push_back(std::move(state));
}

// Every box made after the save hangs below a recorded box; releasing the children that
// are not recorded releases all of them.
void TPage::RestoreState()
{
    const SavedLayoutState &state = *SavedStates.back();
    auto recorded = [&state](const TBox *box) {
        return std::any_of(
            state.Boxes.begin(), state.Boxes.end(),
            [box](const SavedLayoutState::BoxState &saved) { return saved.Box == box; });
    };
    for (const SavedLayoutState::BoxState &saved : state.Boxes) {
        TBox &box = *saved.Box;
        box.TruncateLines(saved.LineCount);
        if (box.Children.size() != saved.ChildCount) {
            // New boxes may stand between recorded ones, so the recorded ones are gathered at the
            // front in their old order; the rest are released before their pointers are erased.
            auto made = std::stable_partition(box.Children.begin(), box.Children.end(), recorded);
            for (auto it = made; it != box.Children.end(); ++it)
                ReleaseBox(*it);
            box.Children.erase(made, box.Children.end());
        }
        box.Bounds.bottom = saved.Bottom;
        box.FillY = saved.FillY;
    }
    NextFootnoteNumber = state.NextFootnoteNumber;
    NextEndnoteNumber = state.NextEndnoteNumber;
    // Copied rather than moved, because the snapshot stays on the stack for another restore.
    Footnotes = state.Footnotes;
    Endnotes = state.Endnotes;
}

void TPage::DropState()
{
    SavedStates.pop_back();
}

void TPage::ClearPageFields()
{
    Section = nullptr;
    HeaderField = FooterField = kNoHandle;
    HeaderBox = FooterBox = nullptr;
    NextFootnoteNumber = NextEndnoteNumber = 1;
    Footnotes.clear();
    Endnotes.clear();
    SavedStates.clear();
    Shapes.clear();
    ShapeRebuilds = 0;
}
