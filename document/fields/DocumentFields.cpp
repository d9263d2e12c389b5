/*
 * Answers questions about a document's fields and bookmarks from the position registry, refreshing
 * it when needed. Two state flags drive this: one marks the positions stale, the other marks the
 * index entry list valid, and a refresh of the positions invalidates that list. Lookups therefore
 * bring the positions up to date before they read a place from the registry. FindBookmark makes an
 * exception while the document is loading.
 */
#include "document/fields/DocumentFields.h"

#include "document/IndexEntryOrder.h"
#include "document/LoadingStateFlag.h"
#include "document/TDoc.h"
#include "document/undo/EditStateFlags.h"

#include <algorithm>

namespace {

// Lets the registry ask for bookmark facts during a refresh; a handle with no field gives an empty
// name and counts as not hidden.
class DocBookmarks : public BookmarkFacts
{
public:
    explicit DocBookmarks(const TDoc &doc) : doc_(doc) {}
    WideString BookmarkName(ObjectHandle field) const override
    {
        const TField *f = doc_.Field(field);
        return f ? f->CodeText : WideString();
    }
    bool IsHiddenBookmark(ObjectHandle field) const override
    {
        const TField *f = doc_.Field(field);
        return f && (f->Flags & kBookmarkHidden);
    }

private:
    const TDoc &doc_;
};

} // namespace

void UpdateFieldPositions(TDoc &doc)
{
    if (!doc.StateFlag(sfFieldPositionsStale))
        return;
    doc.FieldRegistry().Refresh(doc, DocBookmarks(doc));
    doc.SetStateFlag(sfFieldPositionsStale, false);
    // The entry list was built from the old positions, so BuildIndexEntryList has to run again.
    doc.SetStateFlag(sfIndexEntriesValid, false);
}

// Limits one refresh to the paragraphs from..to by setting the dirty bounds and then forcing the
// stale flag, without which the update would return at once.
void RefreshFieldPositions(TDoc &doc, int32_t from, int32_t to)
{
    TFieldRegistry &registry = doc.FieldRegistry();
    registry.DirtyFrom = from;
    registry.DirtyTo = to;
    doc.SetStateFlag(sfFieldPositionsStale, true);
    UpdateFieldPositions(doc);
    // Back to the full-rebuild marker, so that a later refresh started by the stale flag alone
    // does not reuse these bounds.
    registry.DirtyFrom = TFieldRegistry::kFullRebuild;
}

bool GetFieldRange(TDoc &doc, ObjectHandle field, TTextRange &range)
{
    UpdateFieldPositions(doc);
    const TFieldRegistry &registry = doc.FieldRegistry();
    const std::vector<ObjectHandle> &fields = registry.Fields();
    // Confirms the field is registered before its place is dereferenced; for an unknown field
    // range stays unchanged.
    if (std::find(fields.begin(), fields.end(), field) == fields.end())
        return false;
    const FieldPlace &place = *registry.FindPlace(field);
    MakeRangeFromPos(place.Begin, place.End, range);
    return true;
}

void BuildIndexEntryList(TDoc &doc)
{
    if (doc.StateFlag(sfIndexEntriesValid))
        return;
    // Must come before the valid flag is set below, since a refresh clears that flag.
    UpdateFieldPositions(doc);
    const IndexEntryOrder &order = GetIndexEntryOrder();
    // Stays empty unless alphabetical sorting is on. The comparison dereferences both fields, so
    // the handles being sorted must resolve in this document.
    TFieldRegistry::EntryLess less;
    if (order.SortIndexEntriesAlphabetically()) {
        less = [&doc, &order](ObjectHandle a, ObjectHandle b) {
            return order.CompareIndexEntries(doc.Field(a)->CodeText, doc.Field(b)->CodeText) < 0;
        };
    }
    doc.FieldRegistry().BuildIndexEntries(doc, less);
    doc.SetStateFlag(sfIndexEntriesValid, true);
}

ObjectHandle FindField(TDoc &doc, const TTextPos &pos, TTextRange *range, uint8_t kind,
                       uint8_t type, const TFieldTypeSet *excluded)
{
    UpdateFieldPositions(doc);
    return doc.FieldRegistry().FindField(doc, pos, range, kind, type, excluded,
                                         doc.StateFlag(sfFieldEndsInside));
}

ObjectHandle FindFieldOfType(TDoc &doc, const TTextPos &pos, uint8_t type)
{
    return FindField(doc, pos, nullptr, fkCode, type, nullptr);
}

ObjectHandle FindFieldAt(TDoc &doc, const TTextPos &pos, uint8_t kind)
{
    return FindField(doc, pos, nullptr, kind, kAnyFieldType, nullptr);
}

ObjectHandle FindBookmark(TDoc &doc, std::u16string_view name)
{
    // During loading the registry is searched as it stands, with no refresh.
    if (!doc.StateFlag(sfLoading))
        UpdateFieldPositions(doc);
    return doc.FieldRegistry().FindBookmark(name);
}

// Appends to list without clearing it. A handle already there is skipped, so a field reaching into
// two parts of a fragment is listed once. When a fragment is given, range is ignored.
void CollectFieldsOfRanges(TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                           uint8_t kind, uint8_t type, std::vector<ObjectHandle> &list)
{
    UpdateFieldPositions(doc);
    const TFieldRegistry &registry = doc.FieldRegistry();
    int32_t count = fragment ? fragment->Count() : 1;
    for (int32_t i = 0; i < count; ++i) {
        const TTextRange &part = fragment ? *fragment->GetRange(i) : range;
        for (ObjectHandle field : registry.CollectCandidates(part)) {
            FieldKind facts = doc.KindOfField(field);
            const FieldPlace &place = *registry.FindPlace(field);
            TTextRange extent;
            MakeRangeFromPos(place.Begin, place.End, extent);
            // Candidates are tested again for kind, type and real overlap. A field that just
            // touches the part is left out: [2,5) against [5,9) shares nothing.
            if ((kind != kAnyFieldKind && facts.Kind != kind) ||
                (type != kAnyFieldType && facts.Type != type) ||
                !IntersectRanges(nullptr, extent, part) ||
                std::find(list.begin(), list.end(), field) != list.end())
                continue;
            list.push_back(field);
        }
    }
}

bool HasHeaderFooterFieldsOfTypes(TDoc &doc, const TFieldTypeSet &types)
{
    // Leaves before the paragraph lookups below, which need a story that exists.
    if (doc.StoryCount(spHeadersFooters) == 0)
        return false;
    UpdateFieldPositions(doc);
    int32_t first = doc.StoryFirstPar(spHeadersFooters);
    int32_t last = doc.StoryLastPar(spHeadersFooters);
    TTextRange story;
    MakeRange(first, 0, last, doc.ParagraphAt(last)->Length(), story);
    const TFieldRegistry &registry = doc.FieldRegistry();
    for (ObjectHandle field : registry.CollectCandidates(story)) {
        FieldKind facts = doc.KindOfField(field);
        const FieldPlace &place = *registry.FindPlace(field);
        // Both ends must lie in the header/footer story, so a candidate reaching outside it does
        // not count.
        if (facts.Kind == fkCode && types.Contains(facts.Type) && place.Begin.Par >= first &&
            place.End.Par <= last)
            return true;
    }
    return false;
}
