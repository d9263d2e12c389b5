#pragma once
// The document's registry of fields: where the begin and end codes of every field stand,
// the fields in text order, the bookmark name lists, the index entries and the locked
// ranges. It is derived from the text and refreshed on demand; TDoc keeps the state
// flags that say it is stale (89 positions, 95 index entries).
#include "document/ParagraphOwner.h"
#include "document/TTextPos.h"
#include "document/selection/TCompoundFragment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Where a field's codes stand and which fields enclose them.
struct FieldPlace
{
    TTextPos Begin{};
    TTextPos End{};
    ObjectHandle EnclosingAtBegin = kNoHandle; // innermost field open just before the begin
    ObjectHandle EnclosingAtEnd = kNoHandle;   // innermost field still open after the end
    int32_t ScanMark = 0;                      // scratch of the routines that walk fields
};

// What the registry asks of a bookmark besides its kind.
class BookmarkFacts
{
public:
    virtual ~BookmarkFacts() = default;
    virtual WideString BookmarkName(ObjectHandle field) const = 0;
    // Flag value 2: kept out of the name lists.
    virtual bool IsHiddenBookmark(ObjectHandle field) const = 0;
};

struct BookmarkEntry
{
    WideString Name;
    ObjectHandle Field = kNoHandle;
};

// A set of field types, bit n for type n; types above 95 are never members.
struct TFieldTypeSet
{
    uint32_t Words[3] = {0, 0, 0};

    bool Contains(int32_t type) const
    {
        return type >= 0 && type < 96 && (Words[type / 32] >> (type % 32)) & 1;
    }
    void Add(int32_t type)
    {
        if (type >= 0 && type < 96)
            Words[type / 32] |= 1u << (type % 32);
    }
};

constexpr uint8_t kAnyFieldKind = 255;
constexpr uint8_t kAnyFieldType = 255;

class TFieldRegistry
{
public:
    static constexpr int32_t kFullRebuild = INT32_MIN;
    static constexpr int32_t kToLastPar = INT32_MAX;

    TFieldRegistry();
    ~TFieldRegistry();
    TFieldRegistry(const TFieldRegistry &) = delete;
    TFieldRegistry &operator=(const TFieldRegistry &) = delete;

    // The span a refresh covers: kFullRebuild rebuilds everything; otherwise only the
    // positions in paragraphs DirtyFrom..DirtyTo are brought up to date.
    int32_t DirtyFrom = kFullRebuild;
    int32_t DirtyTo = kToLastPar;

    // Walks the span's paragraphs (normalising their codes) and brings positions, and in
    // a full rebuild the lists, up to date.
    void Refresh(ParagraphOwner &doc, const BookmarkFacts &facts);

    const std::vector<ObjectHandle> &Fields() const { return fields_; }
    // Registered fields; a refresh puts them in text order.
    void AddField(ObjectHandle field);
    void RemoveField(ObjectHandle field);
    FieldPlace &Place(ObjectHandle field);
    const FieldPlace *FindPlace(ObjectHandle field) const;

    const std::vector<BookmarkEntry> &Bookmarks() const { return bookmarks_; }
    const std::vector<BookmarkEntry> &SortedBookmarks() const { return sortedBookmarks_; }
    // The bookmark of that name, case-blind; kNoHandle when there is none.
    ObjectHandle FindBookmark(std::u16string_view name) const;

    const std::vector<ObjectHandle> &LockFields() const { return lockFields_; }
    const TCompoundFragment &LockedRanges() const { return *lockedRanges_; }
    const TCompoundFragment &NormalizedLockedRanges() const { return *normalizedLocked_; }

    // The index entries (fkCode, ftIndexEntry) in text order, or sorted by less with equal
    // texts kept in text order.
    using EntryLess = std::function<bool(ObjectHandle, ObjectHandle)>;
    void BuildIndexEntries(ParagraphOwner &doc, const EntryLess &less);
    const std::vector<ObjectHandle> &IndexEntries() const { return indexEntries_; }

    // A superset of the fields that intersect range, found by binary search on the
    // begin positions and widened by the enclosing fields.
    std::vector<ObjectHandle> CollectCandidates(const TTextRange &range) const;
    // The innermost field of the kind (kAnyFieldKind: any but 1, 2, 5, 6 and 8) and type
    // (kAnyFieldType: any) that holds pos and whose type is not excluded; its end counts
    // as inside with closedEnds (sfFieldEndsInside) and for fkNote and fkHeaderFooter always.
    ObjectHandle FindField(const ParagraphOwner &doc, const TTextPos &pos, TTextRange *range,
                           uint8_t kind, uint8_t type, const TFieldTypeSet *excluded,
                           bool closedEnds) const;

    // The field codes an edit lifted out of the text, to be put back after it: the
    // field and 0 for its begin code, 1 for its end code.
    std::vector<std::pair<ObjectHandle, uint8_t>> FixupPending;
    int32_t FixupDepth = 0;

private:
    struct Walk;
    void WalkParagraph(ParagraphOwner &doc, const BookmarkFacts &facts, int32_t index, Walk &walk);
    void NoteBookmark(const BookmarkFacts &facts, ObjectHandle field, Walk &walk);
    void UpdateLockedRanges();
    bool Matches(const ParagraphOwner &doc, ObjectHandle field, const TTextPos &pos, uint8_t kind,
                 uint8_t type, const TFieldTypeSet *excluded, bool closedEnds) const;

    std::vector<ObjectHandle> fields_;
    std::vector<FieldPlace> places_; // by handle
    std::vector<BookmarkEntry> bookmarks_;
    std::vector<BookmarkEntry> sortedBookmarks_;
    std::vector<ObjectHandle> lockFields_;
    std::vector<ObjectHandle> indexEntries_;
    std::unique_ptr<TCompoundFragment> lockedRanges_;
    std::unique_ptr<TCompoundFragment> normalizedLocked_;
};
