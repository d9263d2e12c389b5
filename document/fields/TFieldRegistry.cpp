/*
 * Keeps the list of fields with the position and nesting of each, and answers searches by position
 * or bookmark name from it. A full Refresh walks all paragraphs and rebuilds lists, nesting and
 * sorted bookmarks; a partial one only renews positions in the dirty paragraphs. Searches trust
 * this stored state and do not refresh it, so Refresh must come first after an edit. FindField
 * narrows the list with CollectCandidates, filters by Matches and keeps the innermost field.
 */
#include "document/fields/TFieldRegistry.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/FieldNames.h"
#include "platform/StringCompare.h"

#include <algorithm>

namespace {

// Kinds that a search for any kind passes over.
bool IsHiddenFromAnyKind(TFieldKind kind)
{
    return kind == fkBookmark || kind == fkNote || kind == fkHeaderFooter || kind == fkLock ||
           kind == fkDropCap;
}

} // namespace

// State of one Refresh. The three counts are also the next write index into fields_, bookmarks_
// and lockFields_, which are overwritten in place and cut to length at the end.
struct TFieldRegistry::Walk
{
    bool Full = false;
    size_t Fields = 0;
    size_t Bookmarks = 0;
    size_t Locks = 0;
    bool BookmarksChanged = false;
    std::vector<ObjectHandle> Open{kNoHandle}; // the bottom stands for no enclosing field
};

// Both fragments are held for the registry's whole life and given back in the destructor.
TFieldRegistry::TFieldRegistry()
    : lockedRanges_(AcquireFragment()), normalizedLocked_(AcquireFragment())
{
}

TFieldRegistry::~TFieldRegistry()
{
    ReleaseFragment(std::move(lockedRanges_));
    ReleaseFragment(std::move(normalizedLocked_));
}

void TFieldRegistry::AddField(ObjectHandle field)
{
    Place(field); // lookups read the place of every listed field
    // Adding a listed field again changes nothing. A new one goes to the end, whatever its place
    // in the text, until a full Refresh restores text order.
    if (std::find(fields_.begin(), fields_.end(), field) == fields_.end())
        fields_.push_back(field);
}

void TFieldRegistry::RemoveField(ObjectHandle field)
{
    // Only the field list is touched; the place, and any bookmark or lock entry, stays until a
    // later refresh.
    fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
}

FieldPlace &TFieldRegistry::Place(ObjectHandle field)
{
    // Negative handles share slot 0, which FindPlace does not give out.
    auto slot = static_cast<size_t>(std::max(field, 0));
    if (slot >= places_.size())
        places_.resize(slot + 1);
    return places_[slot];
}

const FieldPlace *TFieldRegistry::FindPlace(ObjectHandle field) const
{
    // A result other than null says only that the slot exists, not that the field is in the text:
    // making a place for handle 9 also creates slots 1 to 8.
    if (field <= 0 || static_cast<size_t>(field) >= places_.size())
        return nullptr;
    return &places_[field];
}

void TFieldRegistry::Refresh(ParagraphOwner &doc, const BookmarkFacts &facts)
{
    Walk walk;
    walk.Full = DirtyFrom == kFullRebuild;
    int32_t last = doc.ParagraphCount() - 1;
    int32_t first = walk.Full ? 0 : std::max(DirtyFrom, 0);
    // In a partial pass the range is clipped to the document, as paragraphs may have gone since it
    // was marked. The dirty bounds themselves are not reset here.
    if (!walk.Full && DirtyTo != kToLastPar)
        last = std::min(last, DirtyTo);
    for (int32_t i = first; i <= last; ++i)
        WalkParagraph(doc, facts, i, walk);
    if (walk.Full) {
        // Drops entries left over when the text now has fewer fields than at the last full pass.
        fields_.resize(walk.Fields);
        if (walk.BookmarksChanged || bookmarks_.size() != walk.Bookmarks) {
            bookmarks_.resize(walk.Bookmarks);
            sortedBookmarks_ = bookmarks_;
            // Sorting is skipped when neither names, handles nor count have changed. Being stable,
            // it keeps bookmarks of equal name in text order, so FindBookmark gives the first one
            // in the text.
            std::stable_sort(sortedBookmarks_.begin(), sortedBookmarks_.end(),
                             [](const BookmarkEntry &a, const BookmarkEntry &b) {
                                 return platform::CompareIgnoreCase(a.Name, b.Name) < 0;
                             });
        }
        lockFields_.resize(walk.Locks);
    }
    // This is needed after a partial pass too, since the positions of lock fields may have moved.
    UpdateLockedRanges();
}

void TFieldRegistry::WalkParagraph(ParagraphOwner &doc, const BookmarkFacts &facts, int32_t index,
                                   Walk &walk)
{
    TPar &par = *doc.ParagraphAt(index);
    par.NormalizeCodes();
    if (!(par.Flags() & kParHasFields))
        return;
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(par.Text(), pos, item)) {
        if (!item.IsCode || IsCharCode(item.Code)) {
            // Offsets count characters and pos counts bytes. In "ab", a begin code and "c", both
            // the code and the "c" get offset 2.
            offset += item.IsCode ? 1 : item.Bytes / 2;
            continue;
        }
        auto field = static_cast<ObjectHandle>(item.Value);
        if (item.Code == icFieldBegin) {
            FieldPlace &place = Place(field);
            SetPos(index, offset, place.Begin);
            // Nesting and lists depend on all codes before this one, which a partial pass has not
            // seen, so it stops at the position.
            if (!walk.Full)
                continue;
            // The encloser is read before the field itself goes on the stack. The end's encloser
            // is cleared in case no end code follows.
            place.EnclosingAtBegin = walk.Open.back();
            place.EnclosingAtEnd = kNoHandle;
            if (walk.Fields < fields_.size())
                fields_[walk.Fields] = field;
            else
                fields_.push_back(field);
            ++walk.Fields;
            walk.Open.push_back(field);
            TFieldKind kind = doc.KindOfField(field).Kind;
            if (kind == fkBookmark && !facts.IsHiddenBookmark(field))
                NoteBookmark(facts, field, walk);
            if (kind == fkLock) {
                if (walk.Locks < lockFields_.size())
                    lockFields_[walk.Locks] = field;
                else
                    lockFields_.push_back(field);
                ++walk.Locks;
            }
        } else if (item.Code == icFieldEnd) {
            FieldPlace &place = Place(field);
            SetPos(index, offset, place.End);
            if (!walk.Full)
                continue;
            // Fields may overlap, so the one that ends need not be on top. With A begin, B begin,
            // A end, B end, A is taken from under B: A is enclosed by B at its end, B by A at its
            // begin and by none at its end. The bottom entry is left out of the search, and an end
            // without an open begin removes nothing.
            auto open = std::find(walk.Open.rbegin(), walk.Open.rend() - 1, field);
            if (open != walk.Open.rend() - 1)
                walk.Open.erase(std::next(open).base());
            place.EnclosingAtEnd = walk.Open.back();
        }
    }
}

void TFieldRegistry::NoteBookmark(const BookmarkFacts &facts, ObjectHandle field, Walk &walk)
{
    // The entry is compared with the one at the same place from the last pass, so an unchanged
    // sequence needs no new sort. A shorter sequence is not noticed here but by the size test in
    // Refresh.
    WideString name = facts.BookmarkName(field);
    if (walk.Bookmarks >= bookmarks_.size()) {
        bookmarks_.push_back({name, field});
        walk.BookmarksChanged = true;
    } else if (BookmarkEntry &entry = bookmarks_[walk.Bookmarks];
               entry.Name != name || entry.Field != field) {
        entry = {name, field};
        walk.BookmarksChanged = true;
    }
    ++walk.Bookmarks;
}

void TFieldRegistry::UpdateLockedRanges()
{
    if (lockFields_.empty()) {
        ResetFragment(*lockedRanges_);
    } else {
        lockedRanges_->SetCount(static_cast<int32_t>(lockFields_.size()));
        for (size_t m = 0; m < lockFields_.size(); ++m) {
            // Range m belongs to lock field m; only the copy made below is normalized.
            const FieldPlace &place = Place(lockFields_[m]);
            MakeRangeFromPos(place.Begin, place.End, *lockedRanges_->GetRange(int32_t(m)));
        }
    }
    normalizedLocked_->Assign(*lockedRanges_);
    normalizedLocked_->Normalize();
}

ObjectHandle TFieldRegistry::FindBookmark(std::u16string_view name) const
{
    // The comparison must be the one that sorted the list, or the binary search would miss names.
    auto it = std::lower_bound(sortedBookmarks_.begin(), sortedBookmarks_.end(), name,
                               [](const BookmarkEntry &entry, std::u16string_view key) {
                                   return platform::CompareIgnoreCase(entry.Name, key) < 0;
                               });
    if (it == sortedBookmarks_.end() || !platform::EqualIgnoreCase(it->Name, name))
        return kNoHandle;
    return it->Field;
}

void TFieldRegistry::BuildIndexEntries(ParagraphOwner &doc, const EntryLess &less)
{
    indexEntries_.clear();
    for (ObjectHandle field : fields_) {
        FieldKind kind = doc.KindOfField(field);
        if (kind.Kind == fkCode && kind.Type == ftIndexEntry)
            indexEntries_.push_back(field);
    }
    // Without an order the entries stay in text order, and with one, entries that compare equal
    // do.
    if (less)
        std::stable_sort(indexEntries_.begin(), indexEntries_.end(), less);
}

// Gives a superset of the fields touching the range, so callers must still test each one. It needs
// fields_ in text order. With begins at 0, 5 and 10 and a range of 6 to 7, the searches stop at
// indexes 2 and 2 and the start steps back to 1. Index 0 joins if its field reaches 6, and index 2
// is returned although it begins past the range.
std::vector<ObjectHandle> TFieldRegistry::CollectCandidates(const TTextRange &range) const
{
    const auto n = static_cast<int32_t>(fields_.size());
    if (n == 0)
        return {};
    auto begin = [this](int32_t i) -> const TTextPos & { return places_[fields_[i]].Begin; };
    auto end = [this](int32_t i) -> const TTextPos & { return places_[fields_[i]].End; };
    const TTextPos &s = range.Start;
    const TTextPos &e = range.End;
    // Where a search for key among the begin positions stops: at an equal begin, else
    // where the bounds meet (the lower bound for the start, the upper for the end).
    auto search = [&](const TTextPos &key, bool lower) {
        int32_t lo = 0;
        int32_t hi = n - 1;
        while (lo < hi) {
            int32_t mid = (lo + hi) / 2;
            int c = ComparePos(begin(mid), key);
            if (c == 0)
                return mid;
            c > 0 ? hi = mid - 1 : lo = mid + 1;
        }
        return lower ? lo : hi;
    };
    int32_t a = search(s, true);
    int32_t b = search(e, false);
    auto touches = [&](int32_t i) {
        return ComparePos(begin(i), e) <= 0 && ComparePos(end(i), s) >= 0;
    };
    // The field before the found one begins earlier but may still reach into the range.
    if (a > 0)
        --a;
    while (a > 0 && touches(a - 1))
        --a;
    // The upper search can stop at -1 when all begins lie after the key.
    b = std::max(b, a);
    if (b >= n)
        b = n - 1;
    else
        while (b < n - 1 && touches(b + 1))
            ++b;
    std::vector<ObjectHandle> result(fields_.begin() + a, fields_.begin() + b + 1);
    auto absent = [&result](ObjectHandle f) {
        return std::find(result.begin(), result.end(), f) == result.end();
    };
    // The widening stops at the first field that does not touch, so an encloser further back can
    // be missed. Following the enclosing fields from both ends of the list brings those in.
    for (ObjectHandle f = places_[result.front()].EnclosingAtBegin; f != kNoHandle;
         f = places_[f].EnclosingAtBegin) {
        if (absent(f))
            result.insert(result.begin(), f);
    }
    for (ObjectHandle f = places_[result.back()].EnclosingAtEnd; f != kNoHandle;
         f = places_[f].EnclosingAtEnd) {
        if (absent(f))
            result.push_back(f);
    }
    return result;
}

bool TFieldRegistry::Matches(const ParagraphOwner &doc, ObjectHandle field, const TTextPos &pos,
                             uint8_t kind, uint8_t type, const TFieldTypeSet *excluded,
                             bool closedEnds) const
{
    FieldKind facts = doc.KindOfField(field);
    // Hidden kinds are found only when asked for by their own kind.
    if (kind == kAnyFieldKind ? IsHiddenFromAnyKind(facts.Kind) : facts.Kind != kind)
        return false;
    if ((type != kAnyFieldType && facts.Type != type) ||
        (excluded && excluded->Contains(facts.Type)))
        return false;
    const FieldPlace &place = places_[field];
    if (ComparePos(place.Begin, pos) > 0)
        return false;
    // A field normally excludes its end: one over 3 to 7 does not match position 7. Notes and
    // headers or footers include it, as does any field when closedEnds is set.
    bool closed = closedEnds || facts.Kind == fkNote || facts.Kind == fkHeaderFooter;
    int c = ComparePos(pos, place.End);
    return closed ? c <= 0 : c < 0;
}

ObjectHandle TFieldRegistry::FindField(const ParagraphOwner &doc, const TTextPos &pos,
                                       TTextRange *range, uint8_t kind, uint8_t type,
                                       const TFieldTypeSet *excluded, bool closedEnds) const
{
    TTextRange at;
    MakeRangeFromPos(pos, pos, at);
    ObjectHandle found = kNoHandle;
    for (ObjectHandle field : CollectCandidates(at)) {
        if (!Matches(doc, field, pos, kind, type, excluded, closedEnds))
            continue;
        const FieldPlace &place = places_[field];
        if (found != kNoHandle) {
            const FieldPlace &current = places_[found];
            // A candidate that begins earlier or ends later than the current find is not further
            // in. After 2 to 9, a field over 4 to 6 replaces it and one over 0 to 12 does not. Of
            // two with equal places the later candidate wins.
            if (ComparePos(place.Begin, current.Begin) < 0 ||
                ComparePos(place.End, current.End) > 0)
                continue;
        }
        found = field;
    }
    // When nothing is found, the caller's range keeps its old value.
    if (found != kNoHandle && range)
        MakeRangeFromPos(places_[found].Begin, places_[found].End, *range);
    return found;
}
