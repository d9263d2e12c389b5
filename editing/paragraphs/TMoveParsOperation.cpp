/*
 * Takes the block's paragraphs out of the document and puts them back at the target, then rewrites
 * its own fields so that the next Apply reverses the move.
 */
#include "editing/paragraphs/TMoveParsOperation.h"

#include "document/TDoc.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"

#include <algorithm>
#include <memory>
#include <vector>

void TMoveParsOperation::Apply()
{
    TDoc &doc = *Doc;
    NoteChangedPar(doc, std::min(Source, Target));
    const auto from = doc.StoryOfPar(Source);
    const auto story = TargetStory >= 0 ? static_cast<TStoryPart>(TargetStory) : from;
    if ((Source + Count != Target && Source != Target) || story != from) {
        std::vector<std::unique_ptr<TPar>> block;
        // Taken last to first, so the remaining indexes hold; inserting each at the same index
        // restores the order.
        for (int32_t i = Source + Count - 1; i >= Source; --i)
            block.push_back(doc.RemoveParagraph(i));
        bool towardsEnd = Target > Source;
        int32_t at = towardsEnd ? Target - Count : Target;
        for (auto &par : block) {
            par->ResetLayout(false, 0);
            doc.InsertParagraph(at, story, std::move(par));
        }
        // Source 2, Count 2, Target 6 lands at 4 and leaves Source 4, Target 2 for the way back.
        Target = towardsEnd ? Source : Source + Count;
        Source = at;
        if (TargetStory >= 0)
            TargetStory = from;
    }
    doc.SetStateFlags({sfListLabelsStale, sfStructureChanged, sfCollapsedRangesStale,
                       sfSectionRangesStale, sfFieldPositionsStale},
                      true);
    ClearTableCaches(doc);
}
