/*
 * Collects bookmarks while the text is written, then stores them as three table blocks: names,
 * starts and ends. Starts and ends are listed in the order they occur, so each bookmark carries
 * the index of its end. DocWriteBookmarks takes the story lengths from the FIB, which must hold
 * them by then. DocPrivateBookmarks adds temporary markers to the paragraph at the end of the
 * written range, and its destructor restores that paragraph, so the object has to live until the
 * text is written.
 */
#include "wordformats/doc/DocWriteBookmarks.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "files/FileCommandFlags.h"
#include "files/SaveStateFlags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "wordformats/doc/DocFib.h"

#include <algorithm>
#include <climits>

namespace {

constexpr uint16_t kExtendedSttb = 0xFFFF;
constexpr size_t kMaxBookmarkName = 255;
constexpr int32_t kNoWritingTargetLimit = INT32_MAX;

WideString Decimal(int32_t value)
{
    return platform::Utf8ToWide(std::to_string(value));
}

WideString CursorName(const TDoc &doc)
{
    // While a header or footer is being edited, the position comes from the saved caret. A caret
    // at the very start gives no name; paragraph 12, offset 5 gives _CursorPos_12_5.
    const TTextPos &caret = doc.EditedHeaderFooter != kNoHandle ? doc.EditedSavedCaret : doc.Caret;
    if (caret.Par <= 0 && caret.Offset <= 0)
        return {};
    return u"_CursorPos_" + Decimal(caret.Par) + u"_" + Decimal(caret.Offset);
}

bool WantsCursor(const TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    // These two states ask for the cursor whatever the user's option says; otherwise the option
    // must be on and the save must not be a copy.
    if (doc.StateFlag(sfWritingSafeCopy) || doc.StateFlag(sfSavingRevoveZedu))
        return true;
    return (GetOptionsHolder().LoadSave.Flags & kLoadSaveCaretPosition) &&
           !writer.Context.Options.IsCopy();
}

WideString WritingTargetName(const TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    const bool wanted = !writer.Context.Options.IsCopy() || doc.StateFlag(sfWritingSafeCopy) ||
                        doc.StateFlag(sfWritingBackup) || doc.StateFlag(sfRevoveZedu);
    // Both 0 and the largest int32 mean that no target is set. Type 1, target 250 and base 0 give
    // _WritingTarget_1_250_0.
    if (!wanted || doc.WritingTarget == 0 || doc.WritingTarget == kNoWritingTargetLimit)
        return {};
    return u"_WritingTarget_" + Decimal(doc.WritingTargetType) + u"_" + Decimal(doc.WritingTarget) +
           u"_" + Decimal(doc.WritingTargetRelTo);
}

// The name, unless it is empty or a bookmark of the document has it.
WideString Unused(TDoc &doc, const WideString &name)
{
    return name.empty() || FindBookmark(doc, name) != kNoHandle ? WideString() : name;
}

void PutPlc(std::string &out, const std::vector<int32_t> &cps, int32_t last)
{
    // A PLC holds one CP more than it has entries; last is that closing CP.
    DocPutCps(out, cps);
    PutLong(out, static_cast<uint32_t>(last));
}

} // namespace

void DocBeginBookmark(TDocWriter &writer, ObjectHandle marker, const WideString &name)
{
    TDocMarkerState &markers = writer.Markers;
    // The size before the push is the index of the new entry, so this line must stay ahead of
    // push_back. The end index is -1 until DocEndBookmark fills it in.
    markers.OpenBookmarks[marker] = markers.Bookmarks.size();
    markers.Bookmarks.push_back({name, writer.Cp(), -1});
}

void DocEndBookmark(TDocWriter &writer, ObjectHandle marker)
{
    TDocMarkerState &markers = writer.Markers;
    const auto open = markers.OpenBookmarks.find(marker);
    if (open == markers.OpenBookmarks.end())
        return;
    // If A opens, B opens, B closes and A closes, B gets end index 0 and A gets 1.
    markers.Bookmarks[open->second].EndIndex = static_cast<int32_t>(markers.BookmarkEnds.size());
    markers.BookmarkEnds.push_back(writer.Cp());
    markers.OpenBookmarks.erase(open);
}

void DocMarkCollapsedHeading(TDocWriter &writer)
{
    TDocMarkerState &markers = writer.Markers;
    WideString name;
    // The counter lives in the writer's marker state, so headings do not repeat each other's
    // names; the loop also skips names the document already uses.
    do
        name = u"_collapsedh_" + Decimal(++markers.CollapsedCounter);
    while (FindBookmark(writer.Doc, name) != kNoHandle);
    // The bookmark is empty: start and end are the same CP. Its end index is the size of
    // BookmarkEnds before the end is pushed.
    markers.Bookmarks.push_back(
        {name, writer.Cp(), static_cast<int32_t>(markers.BookmarkEnds.size())});
    markers.BookmarkEnds.push_back(writer.Cp());
}

void DocWriteBookmarks(TDocWriter &writer)
{
    const TDocMarkerState &markers = writer.Markers;
    if (markers.Bookmarks.empty())
        return;
    std::string names;
    // The string table's header: the mark for 16-bit strings, the number of strings, and zero
    // bytes of extra data per string.
    PutWord(names, kExtendedSttb);
    PutWord(names, static_cast<uint32_t>(markers.Bookmarks.size()));
    PutWord(names, 0);
    std::vector<int32_t> starts;
    for (const TDocBookmark &bookmark : markers.Bookmarks) {
        DocAppendSttbString(names, bookmark.Name, kMaxBookmarkName);
        starts.push_back(bookmark.Start);
    }
    // The closing CP is the sum of the main, footnote, header and endnote lengths.
    const auto last = static_cast<int32_t>(
        writer.Fib32(DocFibStoryOffset(dsMain)) + writer.Fib32(DocFibStoryOffset(dsFootnotes)) +
        writer.Fib32(DocFibStoryOffset(dsHeaders)) + writer.Fib32(DocFibStoryOffset(dsEndnotes)));
    std::string bkf;
    PutPlc(bkf, starts, last);
    // The end index fills the low 16 bits of each entry and the mask leaves the high half zero.
    for (const TDocBookmark &bookmark : markers.Bookmarks)
        PutLong(bkf, static_cast<uint32_t>(bookmark.EndIndex) & 0xFFFF);
    std::string bkl;
    PutPlc(bkl, markers.BookmarkEnds, last);
    DocWriteTableBlock(writer, DocFibBlockOffset(fbSttbfBkmk), names);
    DocWriteTableBlock(writer, DocFibBlockOffset(fbPlcfBkf), bkf);
    DocWriteTableBlock(writer, DocFibBlockOffset(fbPlcfBkl), bkl);
}

DocPrivateBookmarks::DocPrivateBookmarks(TDocWriter &writer) : writer_(writer)
{
    TDoc &doc = writer.Doc;
    UpdateFieldPositions(doc);
    const WideString cursor = WantsCursor(writer) ? Unused(doc, CursorName(doc)) : WideString();
    const WideString target = Unused(doc, WritingTargetName(writer));
    std::vector<ObjectHandle> bookmarks; // the cursor's, then the writing target's
    for (const WideString &name : {cursor, target})
        if (!name.empty())
            bookmarks.push_back(AddMarker(name));
    if (!bookmarks.empty() || !writer.Shapes.pictureBullets.empty())
        Insert(bookmarks);
}

DocPrivateBookmarks::~DocPrivateBookmarks()
{
    // par_ is set only when Insert ran. The paragraph is restored before the temporary fields go,
    // so its text never holds markers whose fields are gone.
    if (par_)
        par_->RestoreSnapshot(snapshot_);
    writer_.Markers.Temporary.clear();
}

ObjectHandle DocPrivateBookmarks::AddMarker(const WideString &name)
{
    std::vector<std::unique_ptr<TField>> &temporary = writer_.Markers.Temporary;
    temporary.push_back(NewCodeField(name));
    // Handles count down from kDocFirstTemporaryMarker: the first marker gets that value, the
    // second one less, so the distance is the index in Temporary.
    return kDocFirstTemporaryMarker - static_cast<ObjectHandle>(temporary.size() - 1);
}

void DocPrivateBookmarks::Insert(const std::vector<ObjectHandle> &bookmarks)
{
    TTextRange &range = writer_.Context.Options.Range;
    par_ = writer_.Doc.ParagraphAt(range.End.Par);
    par_->SaveSnapshot(snapshot_);
    // The codes go in before the paragraph's last character at the latest: length 10 with the
    // range ending at 10 gives 9, and an empty paragraph gives 0.
    const int32_t offset = std::max(std::min(par_->Length() - 1, range.End.Offset), 0);
    std::vector<std::pair<uint8_t, ObjectHandle>> codes;
    const std::vector<ObjectHandle> &bullets = writer_.Shapes.pictureBullets;
    if (!bullets.empty()) {
        const ObjectHandle marker = AddMarker(u"_PictureBullets");
        // The bullet shapes stand between this begin and end code, so the bookmark spans them; the
        // cursor and target markers that follow enclose nothing.
        codes.emplace_back(icFieldBegin, marker);
        for (ObjectHandle shape : bullets)
            codes.emplace_back(icObject, shape);
        codes.emplace_back(icFieldEnd, marker);
    }
    for (ObjectHandle marker : bookmarks) {
        codes.emplace_back(icFieldBegin, marker);
        codes.emplace_back(icFieldEnd, marker);
    }
    // InsertInlineCode works on byte positions, not characters. Moving on by one code's size each
    // time keeps the codes in list order; a fixed position would reverse them.
    int32_t at = par_->ByteOffsetOfChar(offset);
    TMemory &text = par_->MutableText();
    for (const auto &[code, value] : codes) {
        InsertInlineCode(text, at, code, static_cast<uint32_t>(value));
        at += kInlineCodeSize;
    }
    // Only the bullet objects count as characters, the field codes do not. Two bullets lengthen
    // the paragraph and the range by 2, so the range does not lose the text at its end.
    const auto added = static_cast<int32_t>(bullets.size());
    par_->SetLength(par_->Length() + added);
    range.End.Offset += added;
}
