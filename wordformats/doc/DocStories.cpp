/*
 * Turns the position tables of a DOC file into fields placed at the right characters of the text.
 * StartStory gathers a story's note, header and bookmark entries into one list sorted by CP;
 * Before runs those that are due as the walk moves on, After closes note references, and EndStory
 * runs what is left. ReadBookmarks and NormalizeHeaders have to come before the stories that use
 * their results, and the main text before the notes, because a note text finds its reference by
 * index in refs_.
 */
#include "wordformats/doc/DocStories.h"

#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocStreams.h"
#include "wordformats/doc/DocStringTable.h"
#include "wordformats/doc/DocTextWalk.h"

#include <algorithm>

namespace {

constexpr size_t kFrdSize = 2;
constexpr size_t kBkfSize = 4;
constexpr size_t kSeparatorEntries = 6;
constexpr size_t kStoriesPerSection = 6;
constexpr int32_t kDefaultSeparatorLength = 2;
constexpr uint8_t kFootnoteSeparatorBit = 1;
constexpr uint8_t kEndnoteSeparatorBit = 2;
constexpr int32_t kWord6SeparatorMask = 0xE0;
// Word keeps far fewer; the cap keeps a hostile table from making fields without bound.
constexpr size_t kMaxBookmarks = 65535;

int32_t Cp(const std::string &plc, size_t i)
{
    return platform::LittleEndianView(plc).S32(4 * i);
}

} // namespace

DocStories::DocStories(DocReadState &state, const DocFib &fib, TDocStoryBlocks blocks)
    : state_(state), fib_(fib), blocks_(std::move(blocks))
{
    for (size_t i = 0; i < blocks_.headers.size() / 4; ++i)
        headerCps_.push_back(Cp(blocks_.headers, i));
}

void DocStories::ReadBookmarks()
{
    // The end PLC holds CPs without data, one more than there are bookmarks: 12 bytes make 3 CPs
    // and so 2 bookmarks.
    const size_t ends = blocks_.bookmarkEnds.size() / 4;
    const size_t count = std::min(ends > 0 ? ends - 1 : 0, kMaxBookmarks);
    const std::vector<WideString> names =
        DocReadStringTable(blocks_.bookmarkNames, state_.word97, count);
    for (size_t i = 0; i < count; ++i) {
        auto field = NewTypedField(fkBookmark);
        if (i < names.size())
            field->CodeText = names[i];
        bookmarks_.push_back(state_.doc.AddField(std::move(field)));
        bookmarkEnds_.push_back(-1);
    }
}

void DocStories::NormalizeHeaders(int32_t dopHeaderBits, const std::vector<int32_t> &sectionBits)
{
    std::vector<int32_t> &cps = headerCps_;
    if (cps.empty())
        return;
    if (!state_.word97) {
        // Only the stories present are listed: the missing ones become empty entries.
        std::vector<int32_t> full;
        size_t k = 0;
        // An absent story gets the CP of the next present one and so a length of zero. With CPs 40
        // and 90 left and bits 0b10, entry 0 gets 40, entry 1 gets 40 and moves k on, and entries
        // 2 to 5 get 90: only entry 1 has text, from 40 to 90.
        const auto take = [&](bool present) {
            const int32_t cp = k < cps.size() ? cps[k] : cps.back();
            full.push_back(cp);
            k += present && k < cps.size() ? 1 : 0;
        };
        const int32_t separators = dopHeaderBits & kWord6SeparatorMask;
        for (size_t i = 0; i < kSeparatorEntries; ++i)
            take(separators & (1 << i));
        for (int32_t bits : sectionBits)
            for (size_t i = 0; i < kStoriesPerSection; ++i)
                take(bits & (1 << i));
        for (; k < cps.size(); ++k)
            full.push_back(cps[k]);
        cps = std::move(full);
    }
    // The lengths below read up to index 4 and the erase takes six entries, so a shorter table is
    // left as it is.
    if (cps.size() < kSeparatorEntries)
        return;
    // A damaged table's CPs lie anywhere: their distance is taken in 64 bits.
    const auto length = [&](size_t end) { return static_cast<int64_t>(cps[end]) - cps[end - 1]; };
    // Entry 0 is the footnote separator and entry 3 the endnote separator. With CPs 0 and 2 at its
    // ends, entry 0 has the default length and its bit is cleared.
    if (length(1) == kDefaultSeparatorLength)
        state_.doc.NoteSeparators &= static_cast<uint8_t>(~kFootnoteSeparatorBit);
    if (length(4) == kDefaultSeparatorLength)
        state_.doc.NoteSeparators &= static_cast<uint8_t>(~kEndnoteSeparatorBit);
    // From here on entry 0 is the first story of the first section, which HeaderEntry relies on
    // when it divides by kStoriesPerSection. A second call would take six real stories away.
    cps.erase(cps.begin(), cps.begin() + kSeparatorEntries);
}

// base turns CPs counted from a story's start into CPs of the whole file; lastToo adds the final
// CP, which closes the last entry.
void DocStories::AddPlcEvents(const std::string &plc, size_t dataSize, int64_t base, Kind kind,
                              bool lastToo)
{
    const size_t n = DocPlcCount(plc, dataSize) + (lastToo ? 1 : 0);
    for (size_t i = 0; i < n; ++i)
        events_.push_back({base + Cp(plc, i), kind, static_cast<int32_t>(i)});
}

void DocStories::StartStory(TDocStory story)
{
    story_ = story;
    start_ = fib_.StoryStart(story);
    end_ = start_ + fib_.StoryLength(story);
    events_.clear();
    next_ = 0;
    keepThrough_ = -1;
    keepFrom_ = -1;
    headerField_ = kNoHandle;
    pendingRefEnd_ = kNoHandle;
    switch (story) {
    case dsMain:
        AddPlcEvents(blocks_.footnoteRefs, kFrdSize, 0, Kind::NoteReference, false);
        // Both note classes share one event kind, so bit 30 marks an endnote; NoteReference strips
        // it to get the index back.
        for (size_t i = 0; i < DocPlcCount(blocks_.endnoteRefs, kFrdSize); ++i)
            events_.push_back({Cp(blocks_.endnoteRefs, i), Kind::NoteReference,
                               static_cast<int32_t>(i) | 1 << 30});
        break;
    case dsFootnotes:
        AddPlcEvents(blocks_.footnoteTexts, 0, start_, Kind::NoteText, true);
        break;
    case dsEndnotes:
        AddPlcEvents(blocks_.endnoteTexts, 0, start_, Kind::NoteText, true);
        break;
    case dsHeaders:
        for (size_t i = 0; i < headerCps_.size(); ++i)
            events_.push_back({start_ + headerCps_[i], Kind::HeaderEntry, static_cast<int32_t>(i)});
        break;
    default:
        break;
    }
    const size_t starts = DocPlcCount(blocks_.bookmarkStarts, kBkfSize);
    // An end at the story's first CP belongs to the story before, unless it closes an
    // empty bookmark that starts there.
    std::vector<bool> emptyAtStart(bookmarks_.size(), false);
    for (size_t i = 0; i < starts && i < bookmarks_.size(); ++i) {
        const int64_t cp = Cp(blocks_.bookmarkStarts, i);
        if (cp >= start_ && cp < end_)
            events_.push_back({cp, Kind::BookmarkStart, static_cast<int32_t>(i)});
        if (const size_t end = BookmarkEndIndex(i); cp == start_ && end < emptyAtStart.size())
            emptyAtStart[end] = true;
    }
    for (size_t j = 0; j < bookmarks_.size(); ++j) {
        const int64_t cp = Cp(blocks_.bookmarkEnds, j);
        if ((cp > start_ || (cp == start_ && emptyAtStart[j])) && cp <= end_)
            events_.push_back({cp, Kind::BookmarkEnd, static_cast<int32_t>(j)});
    }
    // Before needs the events in CP order. At one CP the order of Kind decides, so a header or
    // note text field opens before a bookmark inside it, and the stable sort keeps entries of one
    // kind in table order.
    std::stable_sort(events_.begin(), events_.end());
}

void DocStories::Before(int64_t cp, bool deleted, DocTextWalk &walk)
{
    // A reference whose end is due goes first, so that the codes of this CP's events land behind
    // it. For a mark at CP 40 pendingRefCp_ is 41: Before(41) calls After(40), where 40 + 1 is no
    // longer below 41.
    if (pendingRefEnd_ != kNoHandle && cp >= pendingRefCp_)
        After(cp - 1, walk);
    // Events at CPs the walk has jumped over still run, late but in order.
    while (next_ < events_.size() && events_[next_].cp <= cp)
        Run(events_[next_++], deleted, walk);
}

void DocStories::After(int64_t cp, DocTextWalk &walk)
{
    if (pendingRefEnd_ == kNoHandle || cp + 1 < pendingRefCp_)
        return;
    // A mark that is a field (a symbol saved as a SYMBOL field) stays whole in its reference.
    if (walk.FieldDepth() > pendingRefDepth_)
        return;
    walk.Flush();
    walk.Par().AppendCode(icFieldEnd, static_cast<uint32_t>(pendingRefEnd_));
    pendingRefEnd_ = kNoHandle;
}

int32_t DocStories::EndStory(DocTextWalk &walk)
{
    // An open reference closes before the events at end_ add their codes. If a header entry at
    // end_ has already ended the header field, EndHeaderField does nothing.
    After(end_, walk);
    Before(end_, false, walk);
    EndHeaderField(walk);
    return keepThrough_;
}

void DocStories::Run(const Event &event, bool deleted, DocTextWalk &walk)
{
    walk.Flush();
    switch (event.kind) {
    case Kind::HeaderEntry:
        HeaderEntry(event.index, walk);
        break;
    case Kind::NoteText:
        NoteText(event.index, walk);
        break;
    case Kind::BookmarkEnd:
        BookmarkEnd(event.index, walk);
        break;
    case Kind::BookmarkStart:
        BookmarkStart(event.index, walk);
        break;
    case Kind::NoteReference:
        NoteReference(event.index, deleted, walk);
        break;
    }
}

void DocStories::NoteReference(int32_t j, bool deleted, DocTextWalk &walk)
{
    const bool endnote = j & 1 << 30;
    j &= ~(1 << 30);
    std::vector<ObjectHandle> &refs = refs_[endnote ? 1 : 0];
    if (deleted) {
        // A deleted reference still takes its slot, since note text j looks up refs[j]; without it
        // the later texts would link to the wrong references.
        refs.push_back(kNoHandle);
        return;
    }
    const std::string &plc = endnote ? blocks_.endnoteRefs : blocks_.footnoteRefs;
    const size_t n = DocPlcCount(plc, kFrdSize);
    auto field = NewTypedField(fkNoteReference);
    // The data follow n + 1 CPs: with 3 references, the value of reference 1 is at byte 4 * 4 + 2
    // * 1 = 18. Any value but zero means automatic numbering.
    if (platform::LittleEndianView(plc).U16(4 * (n + 1) + kFrdSize * static_cast<size_t>(j)) != 0)
        field->NoteFlags |= kNoteAutoNumbered;
    const ObjectHandle handle = state_.doc.AddField(std::move(field));
    refs.push_back(handle);
    walk.Par().AppendCode(icFieldBegin, static_cast<uint32_t>(handle));
    pendingRefEnd_ = handle;
    // The end is due one CP behind the mark. The depth lets After tell a field begun by the mark
    // from those already open around the reference.
    pendingRefCp_ = Cp(plc, static_cast<size_t>(j)) + 1;
    pendingRefDepth_ = walk.FieldDepth();
}

void DocStories::NoteText(int32_t j, DocTextWalk &walk)
{
    const int noteClass = story_ == dsEndnotes ? 1 : 0;
    std::vector<ObjectHandle> &texts = texts_[noteClass];
    if (j > 0 && !texts.empty()) {
        if (TPar *before = walk.ParBefore()) {
            before->AppendCode(icFieldEnd, static_cast<uint32_t>(texts.back()));
            keepThrough_ = walk.ParIndex() - 1;
        }
    }
    const std::string &plc = noteClass ? blocks_.endnoteTexts : blocks_.footnoteTexts;
    const std::string &references = noteClass ? blocks_.endnoteRefs : blocks_.footnoteRefs;
    // The last CP ends the story. Word's tables hold one entry more than there are notes,
    // the story's closing mark, which stands for no note.
    const size_t cps = plc.size() / 4;
    const auto entry = static_cast<size_t>(j);
    // With two notes and four CPs, entry 2 is the closing mark and entry 3 the end CP; neither
    // makes a field.
    if (entry + 1 >= cps || (entry == DocPlcCount(references, kFrdSize) && entry + 2 == cps))
        return;
    const std::vector<ObjectHandle> &refs = refs_[noteClass];
    if (static_cast<size_t>(j) >= refs.size())
        throw DocFileDamaged("a note text without its reference");
    auto field = NewTypedField(fkNote);
    field->Type = noteClass ? kEndnoteClass : kFootnoteClass;
    const ObjectHandle reference = refs[static_cast<size_t>(j)];
    field->Note = reference;
    const ObjectHandle handle = state_.doc.AddField(std::move(field));
    if (reference != kNoHandle)
        state_.doc.Field(reference)->Note = handle;
    texts.push_back(handle);
    walk.Par().AppendCode(icFieldBegin, static_cast<uint32_t>(handle));
}

// The header or footer begun last ends at the paragraph before the one being read; the
// empty paragraph of its story's closing mark goes.
void DocStories::EndHeaderField(DocTextWalk &walk)
{
    if (headerField_ == kNoHandle)
        return;
    // True once the header has two finished paragraphs: begun at 5 and now reading 7 gives 3. A
    // header of a single paragraph keeps it even when empty, because the field's end needs a
    // paragraph to stand in.
    if (walk.ParIndex() - headerFirstPar_ + 1 > 2) {
        TPar *before = walk.ParBefore();
        // Only its paragraph mark: the entry's closing mark.
        if (before && before->Length() <= 1)
            walk.RemoveParBefore();
    }
    if (TPar *before = walk.ParBefore()) {
        before->AppendCode(icFieldEnd, static_cast<uint32_t>(headerField_));
        keepThrough_ = walk.ParIndex() - 1;
    }
    headerField_ = kNoHandle;
}

void DocStories::HeaderEntry(int32_t i, DocTextWalk &walk)
{
    // The previous header stops here even if this entry is empty or the end CP, so this comes
    // before the tests.
    EndHeaderField(walk);
    const auto entry = static_cast<size_t>(i);
    // Of several entries at one CP the last takes the story; the end CP takes none.
    if (entry + 1 >= headerCps_.size() || headerCps_[entry + 1] == headerCps_[entry])
        return;
    const std::vector<TSection *> &sections = state_.doc.Sections();
    // Entry 8 is slot 2 of section 1.
    const size_t section = entry / kStoriesPerSection;
    if (section >= sections.size())
        return;
    const ObjectHandle handle = state_.doc.AddField(NewTypedField(fkHeaderFooter));
    sections[section]->HeaderFooter[entry % kStoriesPerSection] = handle;
    walk.Par().AppendCode(icFieldBegin, static_cast<uint32_t>(handle));
    headerField_ = handle;
    headerFirstPar_ = walk.ParIndex();
    if (keepFrom_ < 0)
        keepFrom_ = headerFirstPar_;
}

// The index of the end (in PlcfBkl) that the start's BKF names.
size_t DocStories::BookmarkEndIndex(size_t start) const
{
    // The BKFs follow the n + 1 CPs, and the first 16 bits of each are the end's index: with 2
    // bookmarks, that of bookmark 1 is at byte 12 + 4 = 16.
    const size_t n = DocPlcCount(blocks_.bookmarkStarts, kBkfSize);
    return platform::LittleEndianView(blocks_.bookmarkStarts).U16(4 * (n + 1) + kBkfSize * start);
}

void DocStories::BookmarkStart(int32_t i, DocTextWalk &walk)
{
    const auto at = static_cast<size_t>(i);
    bookmarkEnds_[at] = static_cast<int32_t>(BookmarkEndIndex(at));
    // In a header story just the code is left out; the end index is noted all the same, so that
    // BookmarkEnd can find the bookmark and list it for removal.
    if (story_ != dsHeaders)
        walk.Par().AppendCode(icFieldBegin, static_cast<uint32_t>(bookmarks_[at]));
}

void DocStories::BookmarkEnd(int32_t j, DocTextWalk &walk)
{
    // If several begun bookmarks name the same end, the last in the table takes it, as one event
    // closes one bookmark. Those not yet begun hold -1, which matches no index.
    for (size_t k = bookmarks_.size(); k-- > 0;) {
        if (bookmarkEnds_[k] != j)
            continue;
        const ObjectHandle bookmark = bookmarks_[k];
        if (story_ == dsHeaders) {
            state_.context.FieldsToRemove.push_back(bookmark);
            return;
        }
        TPar &par = walk.Par();
        TPar *before = walk.ParBefore();
        // An end at the very start of a paragraph goes to the end of the one before, so that a
        // bookmark over a whole paragraph does not reach into the next. One begun in this
        // paragraph must end here, or its end would precede its beginning.
        if (par.Length() > 0 || LoaderParHasField(par, bookmark) || !before)
            par.AppendCode(icFieldEnd, static_cast<uint32_t>(bookmark));
        else
            AppendFieldEndAtParEnd(*before, bookmark);
        return;
    }
}
