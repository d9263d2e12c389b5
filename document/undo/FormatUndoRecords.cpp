/*
 * Applies and reverts character, paragraph and tab formatting from compact byte stores. For
 * characters, Execute pulls the replaced attribute codes out of the text into Removed and inserts
 * the new ones, and Apply walks the same paragraphs to put the old codes back, so Execute must
 * have run first. For paragraphs, Apply swaps values inside the store, so running it again
 * reverses it. The tab record swaps the default interval and records its paragraph formatting once
 * in a nested operation, which later runs replay.
 */
#include "document/undo/FormatUndoRecords.h"

#include "document/ParCodeWalk.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "foundation/TTabManager.h"

#include <cstring>

namespace {

template <class T> void Put(std::vector<uint8_t> &store, T value)
{
    size_t at = store.size();
    store.resize(at + sizeof(T));
    std::memcpy(store.data() + at, &value, sizeof(T));
}

template <class T> T Get(const uint8_t *data, int32_t &at)
{
    T value;
    std::memcpy(&value, data + at, sizeof(T));
    at += sizeof(T);
    return value;
}

template <class T> void PutAt(uint8_t *data, int32_t at, T value)
{
    std::memcpy(data + at, &value, sizeof(T));
}

// The buffer position right behind character offset - 1, ahead of the codes that stand
// at offset (0 at offset 0); the buffer's end when the paragraph is shorter.
int32_t GroupStart(const TMemory &text, int32_t offset)
{
    int32_t chars = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (chars < offset && NextTextItem(text, pos, item)) {
        if (item.IsCode) {
            chars += IsCharCode(item.Code) ? 1 : 0;
            continue;
        }
        int32_t units = item.Bytes / 2;
        if (chars + units >= offset)
            return item.Pos + (offset - chars) * 2;
        chars += units;
    }
    return pos;
}

// Inserts an attribute code among the codes of the group at pos, ahead of the first
// attribute code with a higher number, so the group keeps its attributes in order.
void InsertIntoGroup(TMemory &text, int32_t pos, uint8_t code, int32_t value)
{
    while (IsCodeAt(text, pos)) {
        uint8_t at = CodeAt(text, pos);
        // A code with the same number is passed, so the inserted one stands behind it and takes
        // effect. With 2 and 4 in the group, 3 goes ahead of 4.
        if (IsCharCode(at) || (IsAttrCode(at) && at > code))
            break;
        pos += kInlineCodeSize;
    }
    InsertInlineCode(text, pos, code, static_cast<uint32_t>(value));
}

constexpr int32_t kEntryHeaderBytes = 5; // offset and count

} // namespace

void TFormatFontOperation::PrepareParagraphs()
{
    NoteChangedPar(*Doc, FirstPar);
    for (int32_t p = FirstPar; p <= LastPar && p < Doc->ParagraphCount(); ++p) {
        TPar &par = *Doc->ParagraphAt(p);
        par.ResetLayout(false, 0);
        // Normalizing comes before any byte position is worked out, as it may move codes; the flag
        // is then cleared because the caller goes on to edit them.
        par.NormalizeCodes();
        par.SetFlags(par.Flags() & ~kParNormalized);
        par.ResetSpellState();
        ReflowParagraph(*Doc, p);
    }
}

// For a range from paragraph 3, offset 4, to paragraph 5, offset 2, the parts are [4, length), [0,
// length) and [0, 2). Empty paragraphs and row ends take no part.
bool TFormatFontOperation::PartOf(int32_t par, int32_t &start, int32_t &end) const
{
    const TPar &p = *Doc->ParagraphAt(par);
    start = par == FirstPar ? StartOffset : 0;
    end = par == LastPar ? EndOffset : p.Length();
    return start < p.Length() && !IsRowEndPar(*Doc, par);
}

void TFormatFontOperation::Execute()
{
    PrepareParagraphs();
    Removed.clear();
    for (int32_t p = FirstPar; p <= LastPar && p < Doc->ParagraphCount(); ++p) {
        int32_t start = 0;
        int32_t end = 0;
        if (PartOf(p, start, end))
            FormatPar(p, start, end);
    }
    Doc->SetStateFlags({sfListLabelsStale, sfStructureChanged}, true);
}

void TFormatFontOperation::FormatPar(int32_t par, int32_t start, int32_t end)
{
    TPar &p = *Doc->ParagraphAt(par);
    TMemory &text = p.MutableText();
    Put<int32_t>(Removed, par);
    size_t lengthAt = Removed.size();
    Put<int32_t>(Removed, 0);
    // Each paragraph starts from the default format, so both sets are rebuilt here and end up
    // describing the last paragraph formatted, the one Apply uses them for.
    SetDefaultCharAttrs(OldAtEnd);
    SetDefaultCharAttrs(AfterEnd);
    int32_t entryAt = -1; // the entry of entryOffset, open while codes of it are removed
    int32_t entryOffset = -1;
    WalkPositionlessCodes(text, [&](const ParTextItem &item, int32_t offset) {
        // AfterEnd also takes the codes at end, OldAtEnd only those before it. With value 1 set at
        // 0, value 0 set at 6 and the range [2, 6), OldAtEnd holds 1 and AfterEnd 0.
        if (IsAttrCode(item.Code) && offset <= end)
            AfterEnd[item.Code] = static_cast<int32_t>(item.Value);
        if (!IsAttrCode(item.Code) || offset >= end)
            return false;
        auto value = static_cast<int32_t>(item.Value);
        OldAtEnd[item.Code] = value;
        if (!Changes(item.Code) || offset < start)
            return false;
        // Codes at one offset share an entry: two of them make 5 + 2 * 5 = 15 bytes. entryAt is an
        // index, not a pointer, because Put can move the vector's storage.
        if (entryAt < 0 || entryOffset != offset) {
            entryAt = static_cast<int32_t>(Removed.size());
            entryOffset = offset;
            Put<int32_t>(Removed, offset);
            Put<uint8_t>(Removed, 0);
        }
        ++Removed[entryAt + 4];
        Put<uint8_t>(Removed, item.Code);
        Put<int32_t>(Removed, value);
        text.Delete(item.Pos, kInlineCodeSize);
        return true;
    });
    PutAt<int32_t>(Removed.data(), static_cast<int32_t>(lengthAt),
                   static_cast<int32_t>(Removed.size() - lengthAt - 4));
    // When text follows the range in this paragraph, it would otherwise pick up the new values.
    if (end < p.Length())
        RestoreAtEnd(text, end);
    int32_t startPos = GroupStart(text, start);
    for (int n = 0; n < kCharAttrCount; ++n) {
        if (Changes(n))
            InsertIntoGroup(text, startPos, static_cast<uint8_t>(n), Attrs[n]);
    }
}

void TFormatFontOperation::Apply()
{
    PrepareParagraphs();
    const uint8_t *data = Removed.data();
    int32_t at = 0;
    auto size = static_cast<int32_t>(Removed.size());
    for (int32_t p = FirstPar; p <= LastPar && p < Doc->ParagraphCount(); ++p) {
        int32_t start = 0;
        int32_t end = 0;
        if (!PartOf(p, start, end))
            continue;
        int32_t bytes = 0;
        const uint8_t *entries = nullptr;
        // Execute wrote a record for each paragraph PartOf accepts, with length 0 when nothing was
        // removed, so the records come up in the order of this loop.
        if (at + 8 <= size && Get<int32_t>(data, at) == p) {
            bytes = Get<int32_t>(data, at);
            entries = data + at;
            at += bytes;
        }
        RestorePar(p, start, entries, bytes);
        // Only the last paragraph's part can stop short of the paragraph's end. The old values go
        // in ahead of the codes there first, then the differing ones behind them.
        if (p == LastPar && end < Doc->ParagraphAt(p)->Length()) {
            RestoreAtEnd(Doc->ParagraphAt(p)->MutableText(), end);
            RestoreAfterEnd(Doc->ParagraphAt(p)->MutableText(), end);
        }
    }
    Doc->SetStateFlags({sfListLabelsStale, sfStructureChanged}, true);
}

// Codes of the old values of the changed attributes ahead of the codes at the end offset,
// so the text after the range keeps its format.
void TFormatFontOperation::RestoreAtEnd(TMemory &text, int32_t end)
{
    int32_t endPos = GroupStart(text, end);
    // Counting down with a fixed position leaves the codes in ascending order: 5 goes in, then 2
    // ahead of it.
    for (int n = kCharAttrCount - 1; n >= 0; --n) {
        if (Changes(n))
            InsertInlineCode(text, endPos, static_cast<uint8_t>(n),
                             static_cast<uint32_t>(OldAtEnd[n]));
    }
}

// The values the text after the range had, behind the codes at the end offset: the
// change may have dropped codes there that only repeated its own values.
void TFormatFontOperation::RestoreAfterEnd(TMemory &text, int32_t end)
{
    int32_t pos = GroupStart(text, end);
    while (IsCodeAt(text, pos) && !IsCharCode(CodeAt(text, pos)))
        pos += kInlineCodeSize;
    for (int n = kCharAttrCount - 1; n >= 0; --n) {
        if (Changes(n) && AfterEnd[n] != OldAtEnd[n])
            InsertInlineCode(text, pos, static_cast<uint8_t>(n),
                             static_cast<uint32_t>(AfterEnd[n]));
    }
}

void TFormatFontOperation::RestorePar(int32_t par, int32_t start, const uint8_t *entries,
                                      int32_t bytes)
{
    TMemory &text = Doc->ParagraphAt(par)->MutableText();
    for (int32_t pos = GroupStart(text, start); IsCodeAt(text, pos);) {
        uint8_t code = CodeAt(text, pos);
        if (IsCharCode(code))
            break;
        // These are the codes Execute put at the start. After a deletion pos stays, since the next
        // code has moved up to it.
        if (IsAttrCode(code) && Changes(code))
            text.Delete(pos, kInlineCodeSize);
        else
            pos += kInlineCodeSize;
    }
    for (int32_t at = 0; at + kEntryHeaderBytes <= bytes;) {
        int32_t offset = Get<int32_t>(entries, at);
        uint8_t count = Get<uint8_t>(entries, at);
        // Offsets count characters, which attribute codes do not add to, so they stay valid while
        // byte positions shift with each insertion.
        int32_t pos = GroupStart(text, offset);
        for (uint8_t i = 0; i < count; ++i) {
            uint8_t code = Get<uint8_t>(entries, at);
            int32_t value = Get<int32_t>(entries, at);
            InsertIntoGroup(text, pos, code, value);
        }
    }
}

void TFormatParsOperation::AddParagraph(int32_t par,
                                        const std::vector<std::pair<uint8_t, int32_t>> &changes)
{
    if (changes.empty())
        return;
    Put<int32_t>(Store, par);
    Put<uint8_t>(Store, static_cast<uint8_t>(changes.size()));
    for (auto [field, value] : changes) {
        Put<uint8_t>(Store, field);
        Put<int32_t>(Store, value);
    }
}

void TFormatParsOperation::Apply()
{
    auto size = static_cast<int32_t>(Store.size());
    for (int32_t at = 0; at + kEntryHeaderBytes <= size;) {
        int32_t par = Get<int32_t>(Store.data(), at);
        uint8_t count = Get<uint8_t>(Store.data(), at);
        ApplyEntry(par, Store.data() + at, count);
        // A change is one byte plus four, the same size as the entry header; an entry of 3 changes
        // takes 5 + 15 = 20 bytes.
        at += count * kEntryHeaderBytes;
    }
    Doc->SetStateFlag(sfStructureChanged, true);
    ClearTableCaches(*Doc);
}

void TFormatParsOperation::ApplyEntry(int32_t par, const uint8_t *changes, int32_t count)
{
    TPar *p = Doc->ParagraphAt(par);
    if (!p)
        return;
    TParAttrs &attrs = p->Attrs();
    bool indents = false;
    bool borders = false;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t *change = const_cast<uint8_t *>(changes) + i * kEntryHeaderBytes;
        int field = change[0];
        int32_t stored;
        std::memcpy(&stored, change + 1, 4);
        int32_t live = GetParAttr(attrs, field);
        SetParAttr(attrs, field, stored);
        // The live value was read before the write above; storing it here, in place, turns the
        // entry into its own reverse.
        std::memcpy(change + 1, &live, 4);
        indents |= field == pfFirstIndent || field == pfLeftIndent || field == pfRightIndent;
        borders |= field == pfBorderSet;
        if (indents || (field >= pfTabTable && field <= pfListLevel))
            Doc->SetStateFlag(sfListLabelsStale, true);
        if (field == pfStyle)
            Doc->SetStateFlag(sfCollapsedRangesStale, true);
        if (field == pfOutlineLevel && attrs.Collapsed == 1 &&
            attrs.OutlineLevel == kBodyTextOutlineLevel) {
            attrs.Collapsed = 0;
            Doc->SetStateFlag(sfCollapsedRangesStale, true);
        }
    }
    int32_t first = par;
    int32_t last = par;
    // Borders, and indents of a bordered paragraph, also concern the neighbours: a change at
    // paragraph 7 lays out 6 to 8, kept within the story.
    if (borders || (indents && attrs.BorderSet != 0)) {
        TStoryPart story = Doc->StoryOfPar(par);
        first = std::max(par - 1, Doc->StoryFirstPar(story));
        last = std::min(par + 1, Doc->StoryLastPar(story));
    }
    NoteChangedPar(*Doc, first);
    for (int32_t i = first; i <= last; ++i) {
        Doc->ParagraphAt(i)->ResetLayout(false, 0);
        ReflowParagraph(*Doc, i);
    }
}

TFormatTabsOperation::~TFormatTabsOperation()
{
    if (Fragment)
        ReleaseFragment(std::move(Fragment));
}

void TFormatTabsOperation::Apply()
{
    TabManager().ForgetBuiltParagraph();
    if (Doc->DefaultTabWidth != DefaultInterval) {
        NoteChangedPar(*Doc, -1);
        // The swap keeps the old width for the next run; every paragraph loses its layout because
        // any of them may use default tab stops.
        std::swap(Doc->DefaultTabWidth, DefaultInterval);
        for (int32_t i = 0; i < Doc->ParagraphCount(); ++i)
            Doc->ParagraphAt(i)->ResetLayout(false, 0);
        Doc->SetStateFlag(sfListLabelsStale, true);
    }
    // Formatting runs the first time only; repeating it would record a second operation instead of
    // reversing the first.
    if (Executed) {
        if (Nested)
            ReplayNestedOperation(*Nested);
        return;
    }
    if (TabTable == kNoCachedTabTable || !Fragment || !FormatTabTable)
        return;
    // The level opened here collects the formatter's records, and closing it hands them over as
    // Nested.
    BeginOperation(*Doc, onOperation);
    FormatTabTable(*Doc, *Fragment, TabTable);
    Nested = EndOperationLevel(*Doc);
    Executed = true;
}

void ReplayNestedOperation(TOperation &nested)
{
    nested.RedoItems([] {}, [](int32_t) {});
}
