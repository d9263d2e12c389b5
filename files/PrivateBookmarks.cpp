/*
 * Turns a loaded document's private bookmarks into document state and renames bookmarks whose
 * names are invalid or reserved. Both jobs look bookmarks up in the field registry, so the code
 * that removes a field or changes a name marks the positions stale, and they are refreshed before
 * the next lookup. Private bookmarks are found by prefix, read, then deleted from text and
 * registry. Renaming makes names valid first and tests them against the reserved names second; the
 * changes go into one ordered list that the referring fields are then run through.
 */
#include "files/PrivateBookmarks.h"

#include "document/BookmarkNames.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CollapsedHeadings.h"
#include "files/TLoadContext.h"
#include "foundation/text/DecimalText.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <optional>
#include <set>

namespace {

constexpr size_t kMaxBookmarkName = kMaxBookmarkNameLength;
constexpr std::u16string_view kRenameSuffix = u"_qmr";

using Renames = std::vector<std::pair<WideString, WideString>>;

// Empty parts are kept, so the leading underscore yields an empty first part: "_CursorPos_3_17"
// gives "", "CursorPos", "3" and "17". Callers therefore find the values from index 2 on.
std::vector<WideString> SplitAtUnderscores(const WideString &name)
{
    std::vector<WideString> parts(1);
    for (char16_t c : name) {
        if (c == u'_')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Returns copies of the entries, so callers can remove the fields they name, which changes the
// registry, while still walking the list. The refresh comes first because an earlier removal may
// have left the registry stale.
std::vector<BookmarkEntry> BookmarksStartingWith(TDoc &doc, std::u16string_view prefix)
{
    UpdateFieldPositions(doc);
    std::vector<BookmarkEntry> found;
    for (const BookmarkEntry &entry : doc.FieldRegistry().Bookmarks())
        if (platform::StartsWithIgnoreCase(entry.Name, prefix))
            found.push_back(entry);
    return found;
}

// The first match decides. "_CursorPos_3_17" sets paragraph 3 and offset 17; a name with another
// number of parts or an unreadable number leaves the caret as it was, yet its bookmark is still
// removed.
void ApplyCursorPosition(TLoadContext &context)
{
    std::vector<BookmarkEntry> found = BookmarksStartingWith(context.Doc, u"_CursorPos_");
    if (found.empty())
        return;
    const std::vector<WideString> parts = SplitAtUnderscores(found[0].Name);
    if (parts.size() == 4) {
        const std::optional<int32_t> par = ReadSignedDecimal(parts[2]);
        const std::optional<int32_t> offset = ReadSignedDecimal(parts[3]);
        if (par && offset) {
            context.CaretPar = *par;
            context.CaretOffset = *offset;
        }
    }
    RemoveLoadedField(context.Doc, found[0].Field);
}

// "_WritingTarget_type_value_relto": the document's writing target.
void ApplyWritingTarget(TDoc &doc)
{
    std::vector<BookmarkEntry> found = BookmarksStartingWith(doc, u"_WritingTarget_");
    if (found.empty())
        return;
    const std::vector<WideString> parts = SplitAtUnderscores(found[0].Name);
    // Five parts, counting the empty one before the leading underscore: "_WritingTarget_1_500_0"
    // sets type 1, value 500 and relation 0. The three are set together or not at all, so a
    // half-readable name leaves no mixed target.
    if (parts.size() == 5) {
        const std::optional<int32_t> type = ReadSignedDecimal(parts[2]);
        const std::optional<int32_t> value = ReadSignedDecimal(parts[3]);
        const std::optional<int32_t> relativeTo = ReadSignedDecimal(parts[4]);
        if (type && value && relativeTo) {
            doc.WritingTargetType = *type;
            doc.WritingTarget = *value;
            doc.WritingTargetRelTo = *relativeTo;
        }
    }
    RemoveLoadedField(doc, found[0].Field);
}

void ApplyCollapsedHeadings(TDoc &doc)
{
    const std::vector<BookmarkEntry> found = BookmarksStartingWith(doc, u"_collapsedh_");
    // Without the option the markers only go.
    const bool kept = CollapsedHeadingsKeptInFiles();
    // The places of all markers are read before the first removal, because RemoveLoadedField drops
    // registry entries and marks the positions stale.
    for (const BookmarkEntry &entry : found) {
        const FieldPlace *place = doc.FieldRegistry().FindPlace(entry.Field);
        if (kept && place && place->Begin.Par < doc.ParagraphCount())
            doc.ParagraphAt(place->Begin.Par)->Attrs().Collapsed = 1;
    }
    for (const BookmarkEntry &entry : found)
        RemoveLoadedField(doc, entry.Field);
    if (kept && !found.empty())
        doc.SetStateFlag(sfCollapsedRangesStale, true);
}

// The base of a name that an earlier rename gave a "_qmr<n>" suffix.
WideString RenameBase(const WideString &name)
{
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= u'0' && name[digits - 1] <= u'9')
        --digits;
    // A name stays whole without trailing digits or with fewer than nine characters before them:
    // four for the suffix and at least five for the base. "Table_qmr12" has nine and gives
    // "Table"; "Fig_qmr12" has seven and is kept.
    if (digits == name.size() || digits < kRenameSuffix.size() + 5)
        return name;
    const size_t suffix = digits - kRenameSuffix.size();
    return std::u16string_view(name).substr(suffix, kRenameSuffix.size()) == kRenameSuffix
               ? name.substr(0, suffix)
               : name;
}

// The name after the renames, applied in their order: a name made valid may be renamed
// again when the valid name is reserved.
WideString RenamedName(const Renames &renames, WideString name)
{
    for (const auto &[oldName, newName] : renames)
        if (name == oldName)
            name = newName;
    return name;
}

// Replaces the first occurrence of the old name that follows a blank or a quote.
void ReplaceReferencedName(WideString &code, const WideString &oldName, const WideString &newName)
{
    // The character before a hit keeps a short name from matching inside the field keyword. For
    // "REF" in "PAGEREF REF", the hit at 4 follows an E and is passed over; the one at 8 follows a
    // blank and is replaced.
    for (size_t at = code.find(oldName); at != WideString::npos; at = code.find(oldName, at + 1))
        if (at > 0 && (code[at - 1] == u' ' || code[at - 1] == u'"')) {
            code.replace(at, oldName.size(), newName);
            return;
        }
}

// A bookmark-only hyperlink to a renamed bookmark is rebuilt with the new name.
void FollowRenameInLink(TField &field, const Renames &renames)
{
    WideString address;
    WideString bookmark;
    WideString tooltip;
    ParseHyperlinkCode(field.CodeText, address, bookmark, &tooltip);
    const WideString renamed = RenamedName(renames, bookmark);
    // With an address the link leads out of this document, where a bookmark of the same name is
    // unaffected by the rename.
    if (address.empty() && renamed != bookmark)
        field.CodeText = BuildHyperlinkCode(u"", renamed, tooltip.empty() ? nullptr : &tooltip);
}

// The code is edited in place instead of being rebuilt, so whatever else it holds, such as
// switches, stays as loaded.
void FollowRenameInReference(TField &field, const Renames &renames)
{
    WideString bookmark;
    if (field.Type == ftPageRef)
        ParsePageRefCode(field.CodeText, nullptr, nullptr, bookmark);
    else
        ParseNoteRefCode(field.CodeText, nullptr, nullptr, bookmark);
    if (const WideString renamed = RenamedName(renames, bookmark); renamed != bookmark)
        ReplaceReferencedName(field.CodeText, bookmark, renamed);
}

void FollowRenames(TDoc &doc, const Renames &renames)
{
    for (ObjectHandle handle : doc.FieldRegistry().Fields()) {
        TField *field = doc.Field(handle);
        if (!field || field->Kind != fkCode)
            continue;
        if (field->Type == ftHyperlink)
            FollowRenameInLink(*field, renames);
        else if (field->Type == ftPageRef || field->Type == ftNoteRef)
            FollowRenameInReference(*field, renames);
    }
}

// Walks the handles themselves, starting at 1, so the registry need not be up to date; a handle
// without a field is skipped.
bool HasBookmarkObjects(const TDoc &doc)
{
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
        if (const TField *field = doc.Field(h); field && field->Kind == fkBookmark)
            return true;
    return false;
}

} // namespace

void ApplyPrivateBookmarks(TLoadContext &context)
{
    ApplyCursorPosition(context);
    ApplyWritingTarget(context.Doc);
    ApplyCollapsedHeadings(context.Doc);
}

WideString MakeRenamedBookmarkName(const WideString &name, int32_t &counter,
                                   const std::function<bool(const WideString &)> &taken)
{
    const WideString base = RenameBase(name);
    for (;; ++counter) {
        const std::u16string number =
            std::u16string(kRenameSuffix) + platform::Utf8ToWide(std::to_string(counter));
        // The room shrinks as the number grows: "_qmr1" leaves 35 of the 40 characters for the
        // base, "_qmr10" leaves 34. The base is cut and not the number, which is what tells the
        // names apart.
        const size_t room = kMaxBookmarkName > number.size() ? kMaxBookmarkName - number.size() : 0;
        const WideString candidate = base.substr(0, room) + number;
        if (!taken(candidate)) {
            ++counter;
            return candidate;
        }
    }
}

void FixBookmarkNames(TDoc &doc, const std::vector<WideString> &reserved)
{
    if (!HasBookmarkObjects(doc))
        return; // the registry's refresh would normalise every paragraph for nothing
    UpdateFieldPositions(doc);
    Renames renames;
    // A copy whose names are updated along with the fields, so the second pass tests the valid
    // names while the registry still holds the old ones.
    std::vector<BookmarkEntry> bookmarks = doc.FieldRegistry().Bookmarks();
    for (BookmarkEntry &entry : bookmarks) {
        WideString valid = entry.Name;
        if (!MakeValidBookmarkName(valid))
            continue;
        doc.Field(entry.Field)->CodeText = valid;
        renames.emplace_back(entry.Name, valid);
        entry.Name = std::move(valid);
    }
    const std::set<WideString, platform::IgnoreCaseLess> reservedSet(reserved.begin(),
                                                                     reserved.end());
    // Kept apart from reservedSet: a bookmark's own name must block new candidates without making
    // that bookmark count as reserved.
    std::set<WideString, platform::IgnoreCaseLess> taken(reserved.begin(), reserved.end());
    for (const BookmarkEntry &entry : bookmarks)
        taken.insert(entry.Name);
    int32_t counter = 1;
    for (const BookmarkEntry &entry : bookmarks) {
        if (!reservedSet.contains(entry.Name))
            continue;
        WideString newName = MakeRenamedBookmarkName(
            entry.Name, counter, [&](const WideString &name) { return taken.contains(name); });
        doc.Field(entry.Field)->CodeText = newName;
        taken.insert(newName);
        renames.emplace_back(entry.Name, std::move(newName));
    }
    if (renames.empty())
        return;
    doc.SetStateFlag(sfFieldPositionsStale, true);
    UpdateFieldPositions(doc);
    FollowRenames(doc, renames);
}

void RemoveLoadedField(TDoc &doc, ObjectHandle field)
{
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TMemory &text = doc.ParagraphAt(i)->MutableText();
        for (int32_t pos = 0; pos + 1 < text.Size();) {
            // The begin and end codes carry the same handle, so one test removes both. After a
            // deletion pos stays, because the next unit has moved into its place; otherwise it
            // passes a whole code or one two-byte unit.
            if (IsCodeAt(text, pos) && IsFieldCode(CodeAt(text, pos)) &&
                CodeValueAt(text, pos) == static_cast<uint32_t>(field))
                text.Delete(pos, kInlineCodeSize);
            else
                pos += IsCodeAt(text, pos) ? kInlineCodeSize : 2;
        }
    }
    TFieldRegistry &registry = doc.FieldRegistry();
    registry.RemoveField(field);
    registry.DirtyFrom = TFieldRegistry::kFullRebuild;
    doc.SetStateFlag(sfFieldPositionsStale, true);
}
