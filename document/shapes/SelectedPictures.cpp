/*
 * Finds shapes by asking the document for the shape at each text position the selection covers.
 * Both functions walk range by range, then paragraph by paragraph, so results come in the order of
 * the ranges. They split on IsHorizontalRule: one gathers the other shapes, the second gathers the
 * rules and falls back to the caret when nothing is selected.
 */
#include "document/shapes/SelectedPictures.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/TShape.h"

#include <algorithm>

std::vector<SelectedPicture> SelectedPictures(const TDoc &doc)
{
    std::vector<SelectedPicture> found;
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        for (int32_t p = range.Start.Par; p <= range.End.Par && p < doc.ParagraphCount(); ++p) {
            const TPar &par = *doc.ParagraphAt(p);
            const int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
            // The end is exclusive and only the outer paragraphs are cut: a range from paragraph
            // 2, offset 5 to paragraph 4, offset 3 scans paragraph 2 from 5 to its length,
            // paragraph 3 whole, and offsets 0 to 2 of paragraph 4.
            const int32_t to = p == range.End.Par ? range.End.Offset : par.Length();
            for (int32_t offset = from; offset < to; ++offset) {
                TTextPos pos{};
                pos.Par = p;
                pos.Offset = offset;
                const ObjectHandle shape = doc.ShapeAtPos(pos);
                // A position without a shape yields a null pointer here and is passed over.
                if (doc.Shape(shape) && !doc.Shape(shape)->IsHorizontalRule())
                    found.push_back({pos, shape});
            }
        }
    }
    return found;
}

std::vector<SelectedPicture> SelectedHorizontalLines(const TDoc &doc)
{
    std::vector<SelectedPicture> lines;
    // Adds the rule at a position unless its handle is already listed, so a rule reached twice,
    // through two ranges or from both sides of the caret, appears once with the first position
    // found.
    auto take = [&](const TTextPos &pos) {
        const ObjectHandle shape = doc.ShapeAtPos(pos);
        if (shape != kNoHandle && doc.IsHorizontalRule(shape) &&
            std::none_of(lines.begin(), lines.end(),
                         [shape](const SelectedPicture &line) { return line.Shape == shape; }))
            lines.push_back({pos, shape});
    };
    if (!HasSelection(doc)) {
        // The position after the caret is tried first, then the one before it; at offset 0 there
        // is none before.
        take(doc.Caret);
        if (doc.Caret.Offset > 0)
            take({doc.Caret.Par, doc.Caret.Offset - 1});
        return lines;
    }
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t r = 0; r < selection.Count(); ++r) {
        const TTextRange &range = *selection.GetRange(r);
        for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
            const int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
            const int32_t to = p == range.End.Par ? range.End.Offset : doc.ParagraphAt(p)->Length();
            for (int32_t offset = from; offset < to; ++offset)
                take({p, offset});
        }
    }
    return lines;
}
