/*
 * Turns paragraph formatting requests into undoable records. FormatParagraphs is the common end of
 * the path: it compares the wanted format with each paragraph and records only the fields that
 * differ. Relative changes, style resets and tab changes first work out a format and then pass
 * through it. Relative changes split a range into blocks of paragraphs with equal starting values,
 * so that one computed format fits the whole block. List level steps may instead apply a linked
 * style, or first turn a single-level list into an outline list.
 */
#include "editing/paragraphs/ParFormatOperations.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/tables/TableQueries.h"
#include "document/undo/FormatUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/OperationFragment.h"
#include "editing/lists/DocListIndents.h"
#include "editing/lists/ListGallerySource.h"
#include "editing/lists/ListOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "foundation/TTabManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using FieldChanges = std::vector<std::pair<uint8_t, int32_t>>;

constexpr int32_t kSpacingStep = 60;
constexpr int32_t kAutoSpacingCountsAs = 280;
constexpr int32_t kMaxSpacingPercent = 40;
constexpr int32_t kLastListLevel = kListLevelCount - 1;

// Leaving out equal values keeps records small and lets FormatParagraphs drop a record that would
// change nothing.
void NoteIfDiffers(FieldChanges &changes, const TParAttrs &current, int n, int32_t value)
{
    if (GetParAttr(current, n) != value)
        changes.emplace_back(static_cast<uint8_t>(n), value);
}

// The indent fields a format gives a paragraph: a left indent given alone is the text's
// leftmost edge, and a first-line indent given alone keeps that edge in place.
void NoteIndents(FieldChanges &changes, const TParAttrs &current, const TParAttrs &format)
{
    bool firstGiven = !IsParAttrUnset(format, pfFirstIndent);
    bool leftGiven = !IsParAttrUnset(format, pfLeftIndent);
    if (!firstGiven && !leftGiven)
        return;
    int32_t first = current.FirstIndent;
    int32_t left = current.LeftIndent;
    if (firstGiven && leftGiven) {
        first = format.FirstIndent;
        left = format.LeftIndent;
    } else if (leftGiven) {
        // A hanging first line is the leftmost edge. With first -360, a left indent given as 1000
        // is stored as 1360, so the first line starts at 1000.
        left = format.LeftIndent - std::min(first, 0);
    } else {
        // With first -360 and left 720 the edge is 360. A new first indent of -200 gives left 560,
        // and one of 200 gives left 360, so the leftmost edge of a hanging paragraph or the body
        // of an indented one stays at 360.
        int32_t edge = left + std::min(first, 0);
        first = format.FirstIndent;
        left = edge - std::min(first, 0);
    }
    NoteIfDiffers(changes, current, pfFirstIndent, first);
    NoteIfDiffers(changes, current, pfLeftIndent, left);
}

FieldChanges ParChanges(const TDoc &doc, int32_t par, const TParAttrs &attrs)
{
    // Row-end paragraphs take the table cell format instead of the requested one, unless the state
    // flag asks for them to be formatted too.
    const TParAttrs &format =
        IsRowEndPar(doc, par) && !doc.StateFlag(sfFormatRowEndsToo) ? TableCellParAttrs() : attrs;
    const TParAttrs &current = doc.ParagraphAt(par)->Attrs();
    FieldChanges changes;
    NoteIndents(changes, current, format);
    // The two indents depend on each other and were settled above. The other fields are compared
    // one by one; the collapsed flag is left out, so a format cannot collapse or expand a heading.
    for (int n = pfLineSpacing; n < kParAttrsFieldCount; ++n) {
        if (n != pfCollapsed && !IsParAttrUnset(format, n))
            NoteIfDiffers(changes, current, n, GetParAttr(format, n));
    }
    return changes;
}

TTextRange WholeParsRange(const TDoc &doc, int32_t first, int32_t last)
{
    TTextRange range;
    MakeRange(first, 0, last, doc.ParagraphAt(last)->Length(), range);
    return range;
}

// The stretches that one style's format resets: the first paragraph's part, runs of
// whole paragraphs of one style, the last paragraph's part.
std::vector<TTextRange> StylePieces(const TDoc &doc, const TTextRange &range)
{
    // A range within one paragraph is kept as it is, with its offsets.
    if (range.Start.Par == range.End.Par)
        return {range};
    std::vector<TTextRange> pieces;
    TTextRange piece;
    MakeRange(range.Start.Par, range.Start.Offset, range.Start.Par,
              doc.ParagraphAt(range.Start.Par)->Length(), piece);
    pieces.push_back(piece);
    // Only the paragraphs strictly between the ends are grouped. For a range over paragraphs 2 to
    // 6 where 3 and 4 share a style and 5 has another, the pieces are 2, 3-4, 5 and 6.
    for (int32_t p = range.Start.Par + 1; p < range.End.Par;) {
        int32_t style = doc.ParagraphAt(p)->Attrs().Style;
        int32_t q = p;
        while (q + 1 < range.End.Par && doc.ParagraphAt(q + 1)->Attrs().Style == style)
            ++q;
        pieces.push_back(WholeParsRange(doc, p, q));
        p = q + 1;
    }
    MakeRange(range.End.Par, 0, range.End.Par, range.End.Offset, piece);
    // A range that ends at the start of its last paragraph takes nothing from it.
    if (!IsRangeEmpty(piece))
        pieces.push_back(piece);
    return pieces;
}

void ResetPiece(TDoc &doc, const TTextRange &piece, uint8_t characters)
{
    // The first paragraph's style speaks for the whole piece, which holds only because StylePieces
    // never mixes styles in one piece.
    const TStyle *style = doc.StyleAt(doc.ParagraphAt(piece.Start.Par)->Attrs().Style);
    if (!style)
        return;
    TCharAttrs charAttrs;
    TParAttrs parAttrs;
    DocListIndents lists(doc);
    ResolveStyleFormat(*style, &charAttrs, &parAttrs, rsListIndents, &lists);
    // The style is resolved for both kinds of format, but a call resets just one: characters when
    // the flag is set, paragraphs otherwise.
    if (characters)
        FormatFont(doc, nullptr, &piece, charAttrs, 0);
    else
        FormatParagraphs(doc, nullptr, &piece, parAttrs);
}

// The values a relative kind works on; a block of paragraphs shares them.
std::pair<int32_t, int32_t> RelativeKey(const TParAttrs &attrs, uint8_t kind)
{
    switch (kind) {
    case prMoveIndent:
    case prMoveIndentKeepFirstLine:
        return {attrs.FirstIndent, attrs.LeftIndent};
    case prLessSpaceBefore:
    case prMoreSpaceBefore:
        return {attrs.SpaceBefore, 0};
    case prLessSpaceAfter:
    case prMoreSpaceAfter:
        return {attrs.SpaceAfter, 0};
    // The list level kinds. FormatRangeRelative relies on the list coming first in the pair, where
    // 0 means no list.
    default:
        return {static_cast<int32_t>(attrs.List), attrs.ListLevel};
    }
}

int32_t LessSpacing(int32_t spacing)
{
    // Automatic spacing drops straight to 0, and a remainder below one step does too: 100 becomes
    // 40, then 0.
    return spacing == kAutoSpacing ? 0 : std::max(spacing - kSpacingStep, 0);
}

int32_t MoreSpacing(int32_t spacing, int32_t pageHeight)
{
    // Automatic spacing counts as 280, so one step up gives 340. The cap is 40 percent of the page
    // height: on a page 15840 high, 6300 rises only to 6336.
    int32_t current = spacing == kAutoSpacing ? kAutoSpacingCountsAs : spacing;
    return std::min(current + kSpacingStep, pageHeight * kMaxSpacingPercent / 100);
}

// The format of prMoveIndent to prMoreSpaceAfter for a block whose first paragraph has current.
TParAttrs RelativeFormat(TDoc &doc, int32_t first, uint8_t kind, int32_t amount)
{
    const TParAttrs &current = doc.ParagraphAt(first)->Attrs();
    const TPageSetup &setup = doc.PageSetupSectionOf(first)->PageSetup;
    // Never negative, because std::clamp below needs its upper bound to be no less than its lower
    // one.
    int32_t textWidth = std::max(setup.PageWidth - setup.LeftMargin - setup.RightMargin, 0);
    TParAttrs format = AllUnsetParAttrs();
    int32_t firstIndent = current.FirstIndent;
    int32_t left = std::clamp(current.LeftIndent + amount, 0, textWidth);
    switch (kind) {
    case prMoveIndent:
        // Keeps a hanging first line from crossing the margin: with first -360 and left 720, an
        // amount of -720 gives left 0, which is raised to 360.
        if (firstIndent < 0 && left < -firstIndent)
            left = -firstIndent;
        // Both indents are given, so NoteIndents takes them as they are and does not shift one to
        // suit the other.
        format.FirstIndent = static_cast<int16_t>(firstIndent);
        format.LeftIndent = static_cast<int16_t>(left);
        break;
    case prMoveIndentKeepFirstLine:
        // The first line stays where it was while the rest moves: first 0 and left 720 with an
        // amount of 360 become left 1080 and first -360, and the line still starts at 720.
        format.FirstIndent = static_cast<int16_t>(current.LeftIndent + firstIndent - left);
        format.LeftIndent = static_cast<int16_t>(left);
        break;
    case prLessSpaceBefore:
        format.SpaceBefore = static_cast<int16_t>(LessSpacing(current.SpaceBefore));
        break;
    case prMoreSpaceBefore:
        format.SpaceBefore =
            static_cast<int16_t>(MoreSpacing(current.SpaceBefore, setup.PageHeight));
        break;
    case prLessSpaceAfter:
        format.SpaceAfter = static_cast<int16_t>(LessSpacing(current.SpaceAfter));
        break;
    default:
        format.SpaceAfter = static_cast<int16_t>(MoreSpacing(current.SpaceAfter, setup.PageHeight));
        break;
    }
    return format;
}

// The indents that the paragraphs of list and level share, looked at from the last back;
// false when they differ or none exists.
bool SharedLevelIndents(const TDoc &doc, int32_t list, int32_t level, int16_t &first, int16_t &left)
{
    bool found = false;
    for (int32_t i = doc.ParagraphCount() - 1; i >= 0; --i) {
        const TParAttrs &attrs = doc.ParagraphAt(i)->Attrs();
        if (attrs.List != list || attrs.ListLevel != level)
            continue;
        // The results may already have been written when this returns false, so callers may use
        // them only after true.
        if (found && (attrs.FirstIndent != first || attrs.LeftIndent != left))
            return false;
        first = attrs.FirstIndent;
        left = attrs.LeftIndent;
        found = true;
    }
    return found;
}

// A single-level list moved below level 0 becomes a copy of the gallery's first outline
// list of the same sort (all bulleted or all numbered) that keeps the old level 0; its
// indents come from the block's first paragraph, each deeper level 360 twips further in.
// False, and nothing changes, when the gallery has no such list.
constexpr int32_t kOutlineLevelStep = 360;

bool ReplaceWithGalleryOutline(TDoc &doc, ObjectHandle list, const TTextRange &block)
{
    const TAutoList &single = *doc.List(list);
    std::unique_ptr<TAutoList> outline =
        ListGallerySourceSlot().Get().UniformOutlineList(single.IsBulletLevel(0), doc);
    if (!outline)
        return false;
    // Only the indents of the old level 0 are replaced, by the loop below. A first paragraph with
    // left indent 720 gives the levels 720, 1080, 1440 and so on.
    outline->Levels[0] = single.Levels[0];
    const TParAttrs &first = doc.ParagraphAt(block.Start.Par)->Attrs();
    for (int32_t level = 0; level < kListLevelCount; ++level) {
        TParAttrs &format = outline->Levels[level].ParFormat;
        SetParAttr(format, pfFirstIndent, first.FirstIndent);
        SetParAttr(format, pfLeftIndent, first.LeftIndent + kOutlineLevelStep * level);
    }
    // The list keeps its handle, so paragraphs that refer to it need no change of their own for
    // the new definition.
    FormatAutoList(doc, list, *outline);
    return true;
}

// prListLevelUp and prListLevelDown over a block of list paragraphs.
void StepListLevel(TDoc &doc, const TTextRange &block, uint8_t kind)
{
    const TParAttrs &current = doc.ParagraphAt(block.Start.Par)->Attrs();
    // Copied out before anything is changed, since the steps below still need the list and level
    // the block started with.
    int32_t list = current.List;
    int32_t level = current.ListLevel;
    const TAutoList *definition = doc.List(static_cast<ObjectHandle>(list));
    // Stepping up from level 0 or down from the last level does nothing, as does a handle without
    // a list.
    if (!definition || (kind == prListLevelUp && level <= 0) ||
        (kind == prListLevelDown && level >= kLastListLevel))
        return;
    int32_t newLevel = kind == prListLevelUp ? level - 1 : level + 1;
    const TStyle *style = doc.StyleAt(current.Style);
    // When the list comes from the paragraph's style, the level changes by switching to the style
    // linked to the new level. Without such a style the block stays as it is, rather than getting
    // direct formatting.
    if (style && style->HasList() && style->ParAttrs.List == list) {
        int32_t index = doc.Styles().FindByListLevel(list, newLevel);
        if (index >= 0)
            ApplyStyle(doc, nullptr, &block, index, 1, nullptr, nullptr);
        return;
    }
    if (definition->SingleLevel && newLevel > 0) {
        if (!ReplaceWithGalleryOutline(doc, static_cast<ObjectHandle>(list), block))
            return;
        // Fetched again because the list's definition has just been replaced under the same
        // handle.
        definition = doc.List(static_cast<ObjectHandle>(list));
    }
    TParAttrs format = AllUnsetParAttrs();
    // Set before the fill so that the new level is kept; only fields still unset are taken from
    // the level's own format.
    format.ListLevel = static_cast<int8_t>(newLevel);
    FillUnsetParFields(format, definition->Levels[newLevel].ParFormat);
    int16_t first = 0;
    int16_t left = 0;
    // Indents already in use at the target level win over those of the definition, so the moved
    // block lines up with its new neighbours. If they disagree or there are none, the definition's
    // indents stay.
    if (SharedLevelIndents(doc, list, newLevel, first, left)) {
        format.FirstIndent = first;
        format.LeftIndent = left;
    }
    FormatParagraphs(doc, nullptr, &block, format);
}

bool StartsSection(TDoc &doc, int32_t par)
{
    // Paragraphs past the main text are not looked up as section starts.
    if (par >= doc.MainCount())
        return false;
    TSection *section = doc.SectionOfPar(par);
    return section && section->FirstPar == par;
}

void FormatRangeRelative(TDoc &doc, const TTextRange &range, uint8_t kind, int32_t amount)
{
    bool lists = kind == prListLevelUp || kind == prListLevelDown;
    for (int32_t p = range.Start.Par; p <= range.End.Par;) {
        auto key = RelativeKey(doc.ParagraphAt(p)->Attrs(), kind);
        int32_t q = p;
        // Blocks also end where a section starts, because RelativeFormat takes its limits from the
        // page setup of the block's first paragraph. List steps use no page size and may run
        // across.
        while (q + 1 <= range.End.Par &&
               RelativeKey(doc.ParagraphAt(q + 1)->Attrs(), kind) == key &&
               (lists || !StartsSection(doc, q + 1)))
            ++q;
        TTextRange block = WholeParsRange(doc, p, q);
        if (!lists) {
            // Spacing of 0, 0 and 120 before three paragraphs makes two blocks, and one step up
            // gives 60, 60 and 180.
            TParAttrs format = RelativeFormat(doc, p, kind, amount);
            FormatParagraphs(doc, nullptr, &block, format);
        } else if (key.first != 0) {
            StepListLevel(doc, block, kind);
        }
        p = q + 1;
    }
}

} // namespace

void FormatParagraphs(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                      const TParAttrs &attrs)
{
    if (IsParAttrsEmpty(attrs))
        return;
    OperationFragment target(doc, fragment, range);
    for (int32_t i = 0; i < target->Count(); ++i) {
        const TTextRange &r = *target->GetRange(i);
        auto record = std::make_unique<TFormatParsOperation>(&doc);
        // The second bound ends the loop at the document's last paragraph, even if the range
        // reaches further.
        for (int32_t p = r.Start.Par; p <= r.End.Par && p < doc.ParagraphCount(); ++p)
            record->AddParagraph(p, ParChanges(doc, p, attrs));
        // A range whose paragraphs already have the format leaves no undo record.
        if (!record->Empty())
            RunSubOperation(std::move(record));
    }
    SaveSelectionForUpdate(doc);
}

void FormatTabs(TDoc &doc, const TFormatTabsChange &change)
{
    auto record = std::make_unique<TFormatTabsOperation>(&doc);
    // An unset interval means no change, so the document's present default width is recorded.
    record->DefaultInterval =
        change.DefaultInterval == kUnsetParAttr ? doc.DefaultTabWidth : change.DefaultInterval;
    record->TabTable = change.TabTable;
    record->Fragment = CloneFragment(doc.Selection());
    // With nothing selected, an empty range at the caret still tells the record which paragraph to
    // format.
    if (IsFragmentEmpty(record->Fragment.get()))
        record->Fragment->SetRange(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par,
                                   doc.Caret.Offset);
    // The record gets its way of giving paragraphs a tab table from here. Going through
    // FormatParagraphs means that those paragraph changes are compared and recorded like others.
    record->FormatTabTable = [](TDoc &d, const TCompoundFragment &fragment, int16_t table) {
        TParAttrs format = AllUnsetParAttrs();
        format.TabTable = table;
        FormatParagraphs(d, &fragment, nullptr, format);
    };
    RunSubOperation(std::move(record));
    SaveSelectionForUpdate(doc);
}

void ResetToStyleFormat(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                        uint8_t characters)
{
    OperationFragment target(doc, fragment, range);
    for (int32_t i = 0; i < target->Count(); ++i) {
        // The pieces of a range are all worked out before the first is reset.
        for (const TTextRange &piece : StylePieces(doc, *target->GetRange(i)))
            ResetPiece(doc, piece, characters);
    }
}

void FormatParagraphRelative(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                             uint8_t kind, int32_t amount)
{
    // Kinds numbered after prListLevelDown are ignored; otherwise RelativeKey and RelativeFormat
    // would treat them as one of their default cases.
    if (kind > prListLevelDown)
        return;
    OperationFragment target(doc, fragment, range);
    for (int32_t i = 0; i < target->Count(); ++i)
        FormatRangeRelative(doc, *target->GetRange(i), kind, amount);
}
