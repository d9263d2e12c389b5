/*
 * Makes, removes, retargets and follows hyperlink fields, whose code text holds an address, a
 * bookmark and a screen tip. The request handlers at the top take the document from the call and
 * pass the work to the public functions, which collect field handles first and then change the
 * document from the last field to the first. Edits that move text finish by writing the caret and
 * selection to the current post actions, so a caller that wants another final selection has to
 * write it afterwards. Searches for bookmark links return handles without changing any link, and
 * retargeting rewrites the codes of such a list.
 */
#include "editing/fields/HyperlinkOperations.h"

#include "document/EditOptions.h"
#include "document/OperationDispatcher.h"
#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/fields/FieldFixupFlags.h"
#include "document/fields/FieldNames.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/CaretPlacement.h"
#include "editing/CharFormatOperations.h"
#include "editing/OwnOperation.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/SelectedFields.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextReplacement.h"
#include "editing/text/Typing.h"
#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/Urls.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/StringCompare.h"

#include <algorithm>
#include <memory>

namespace {

// One code with sfKeepCallerLanguage: the replaced link text keeps the caller's language.
constexpr TStateFlag sfReplacingLinkText = sfKeepCallerLanguage;
constexpr uint32_t kEditFlagLinkTyping = 0x20; // off while a link's shown text is typed

// A link's shown text stays in one paragraph.
WideString OneLine(WideString text)
{
    // Each break becomes exactly one space, so the length stays the same and "a\r\nb" gets two
    // spaces. TypeShownText relies on the missing breaks when it computes the end of the typed
    // text within one paragraph.
    std::replace_if(
        text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    return text;
}

// Types the text over range (at the caret when range is empty and nothing is selected)
// and returns where it stands afterwards.
TTextRange TypeShownText(TDoc &doc, const TTextRange *range, const WideString &text)
{
    TTextPos start = range ? range->Start : doc.Caret;
    if (range)
        doc.Selection().SetRange(range->Start.Par, range->Start.Offset, range->End.Par,
                                 range->End.Offset);
    // The edit flags belong to the shared options, not to this call, so the old value is kept and
    // put back after typing. The state flag pushed on the document needs its matching pop in the
    // same way.
    EditOptions &options = GetEditOptions();
    const uint32_t flags = options.EditFlags();
    options.SetEditFlags(flags & ~kEditFlagLinkTyping);
    doc.PushStateFlagOn(sfInsertingLinkText);
    std::unique_ptr<TMemory> memory = NewMemoryFromWideString(text);
    TypeText(doc, *memory, 0);
    doc.PopStateFlag();
    options.SetEditFlags(flags);
    TTextRange link;
    TTextPos end = start;
    // The end is computed, not asked for: text of 4 units typed at offset 10 ends at offset 14 of
    // the same paragraph. This holds only for text without paragraph breaks.
    end.Offset += static_cast<int32_t>(text.size());
    MakeRangeFromPos(start, end, link);
    doc.Caret = end;
    return link;
}

void PutLinkIn(TDoc &doc, const WideString &code, const TTextRange &link)
{
    std::unique_ptr<TField> field = NewTypedMarker(ftHyperlink);
    field->CodeText = code;
    PutFieldAround(doc, doc.AddField(std::move(field)), link);
    // The format carries just underline and colour, so the font and size of the linked text stay
    // as they were.
    FormatFont(doc, nullptr, &link, HyperlinkCharFormat(), 0);
}

// The format whose underline and colour unlinked text takes.
TCharAttrs UnlinkReferenceFormat(TDoc &doc, const TTextRange &link)
{
    TCharAttrs reference;
    TPar &begin = *doc.ParagraphAt(link.Start.Par);
    TPar &end = *doc.ParagraphAt(link.End.Par);
    // A paragraph's length counts its mark. In a paragraph of length 10, a link over 0 to 9 leaves
    // no text outside it to copy from, so the paragraph style supplies the format. A link over 3
    // to 9 reads the format at offset 3, and one over 0 to 5 reads it at offset 6, past its end.
    if (link.Start.Offset == 0 && link.End.Offset >= end.Length() - 1) {
        SetDefaultCharAttrs(reference);
        if (const TStyle *style = doc.StyleAt(begin.Attrs().Style))
            ResolveStyleFormat(*style, &reference, nullptr, 0);
    } else if (link.Start.Offset > 0) {
        begin.GetCharFormatAt(link.Start.Offset, reference);
    } else {
        end.GetCharFormatAt(link.End.Offset + 1, reference);
    }
    TCharAttrs kept;
    ClearCharAttrs(kept);
    kept[caUnderline] = reference[caUnderline];
    kept[caColor] = reference[caColor];
    return kept;
}

void ResetPostSelection(TDoc &doc)
{
    // Makes the operation end with a bare caret: the post actions get the caret now in the
    // document and, where they hold a selection, that selection is collapsed onto it.
    TPostActions &post = CurrentPostActions(doc);
    post.Caret = doc.Caret;
    post.Caret.Line = 0;
    if (post.Selection)
        post.Selection->SetRange(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par, doc.Caret.Offset);
}

void UnlinkAtCaret(TOperationCall &call, TUnlinkHyperlinkRequest &)
{
    ObjectHandle link = FindHyperlinkAtCaret(call.Doc, nullptr, ftHyperlink);
    if (link != kNoHandle)
        UnlinkHyperlink(call.Doc, link);
}

void Deactivate(TOperationCall &call, TDeactivateHyperlinksRequest &)
{
    DeactivateHyperlinks(call.Doc);
}

void Insert(TOperationCall &call, TInsertHyperlinkRequest &request)
{
    TDoc &doc = call.Doc;
    // The old links go before the new one is made; otherwise the new field would be put round text
    // that still contains their codes.
    std::vector<ObjectHandle> replaced = SelectedHyperlinks(doc);
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it)
        RemoveField(doc, *it);
    InsertHyperlink(doc, request.Code, request.Shown);
}

void ShowTargets(TOperationCall &call, TShowHyperlinkTargetsRequest &)
{
    if (!ShowHyperlinkTargets(call.Doc))
        GetOperationMessages().ShowInfoMessage(kTextThisOperationIsNotPossibleOnFootnotes);
}

WideString DocumentFolder(const TDoc &doc)
{
    // The result is joined directly to a relative path, so it must keep its closing separator.
    return ExtractFilePath(doc.Path());
}

bool IsAbsolutePath(const WideString &path)
{
    // Only a leading slash counts, so "docs/a.txt" and an empty path are both relative.
    return !path.empty() && path[0] == u'/';
}

} // namespace

TCharAttrs HyperlinkCharFormat()
{
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    const TEditOptions &options = GetOptionsHolder().Edit;
    attrs[caUnderline] = options.HLinkULine;
    attrs[caColor] = options.HLinkColor;
    return attrs;
}

void RegisterHyperlinkOperations()
{
    RegisterOperation<TUnlinkHyperlinkRequest>(UnlinkAtCaret);
    RegisterOperation<TDeactivateHyperlinksRequest>(Deactivate);
    RegisterOperation<TInsertHyperlinkRequest>(Insert);
    RegisterOperation<TShowHyperlinkTargetsRequest>(ShowTargets);
}

std::vector<ObjectHandle> SelectedHyperlinks(TDoc &doc)
{
    return SelectedFieldsOfType(doc, ftHyperlink);
}

ObjectHandle FindHyperlinkAtCaret(TDoc &doc, TTextRange *range, uint8_t type)
{
    TTextPos pos = doc.Caret;
    const TCompoundFragment &selection = doc.Selection();
    // The closed test counts the ends of a range as inside, so a caret standing at either edge of
    // the selection is used as it is.
    if (!IsFragmentEmpty(&selection) && !IsPosInFragmentClosed(pos, selection))
        pos = selection.GetRange(0)->Start;
    return FindField(doc, pos, range, fkCode, type, nullptr);
}

void InsertHyperlink(TDoc &doc, const WideString &code, const WideString &shown)
{
    // The ranges are copied because the live selection is collapsed onto the caret next and
    // changed again by each typed text.
    std::unique_ptr<TCompoundFragment> copy = CloneFragment(doc.Selection());
    const bool noSelection = IsFragmentEmpty(copy.get());
    doc.Selection().SetRange(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par, doc.Caret.Offset);
    const WideString text = OneLine(shown);
    // Working backwards keeps the remaining ranges valid. With ranges 2 to 5 and 10 to 14 in one
    // paragraph, a link made at 10 leaves 2 to 5 untouched, while starting at 2 would shift the
    // second range.
    for (int32_t i = copy->Count() - 1; i >= 0; --i) {
        const TTextRange *range = noSelection ? nullptr : copy->GetRange(i);
        // The range pointer is null only without a selection, and that case takes the typing
        // branch, so the dereference is reached only with a selected range and no shown text.
        const TTextRange link =
            noSelection || !text.empty() ? TypeShownText(doc, range, text) : *range;
        PutLinkIn(doc, code, link);
    }
    ReleaseFragment(std::move(copy));
    ResetPostSelection(doc);
}

void UnlinkHyperlink(TDoc &doc, ObjectHandle field)
{
    // The range has to be read while the field still exists, since it cannot be asked for after
    // the removal. A field without a range is left alone.
    TTextRange link;
    if (!GetFieldRange(doc, field, link))
        return;
    RemoveField(doc, field);
    // The codes are out: the text between them is the range from the begin on.
    TTextRange text = link;
    if (text.End.Par == text.Start.Par)
        text.End.Offset = std::max(text.Start.Offset, text.End.Offset);
    FormatFont(doc, nullptr, &text, UnlinkReferenceFormat(doc, text), 0);
    ResetPostSelection(doc);
}

void DeactivateHyperlinks(TDoc &doc)
{
    // Every UnlinkHyperlink call collapses the post selection onto the caret, so the user's caret
    // and selection are saved here and written back after the loop.
    std::unique_ptr<TCompoundFragment> kept = CloneFragment(doc.Selection());
    const TTextPos caret = doc.Caret;
    std::vector<ObjectHandle> links = SelectedHyperlinks(doc);
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        UnlinkHyperlink(doc, *it);
    TPostActions &post = CurrentPostActions(doc);
    post.Caret = caret;
    if (post.Selection)
        post.Selection->Assign(*kept);
    ReleaseFragment(std::move(kept));
}

Status ShowHyperlinkTargets(TDoc &doc)
{
    Status result = Status::Ok();
    std::vector<ObjectHandle> links = SelectedHyperlinks(doc);
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        TTextRange range;
        if (!GetFieldRange(doc, *it, range))
            continue;
        // A refused link only sets the result; the loop goes on, so a failure can be returned
        // although other links were changed.
        if (RangeTouchesNoteEnd(doc, range)) {
            result = Status::Fail(kTextThisOperationIsNotPossibleOnFootnotes);
            continue;
        }
        const WideString target = OneLine(HyperlinkTargetText(doc.Field(*it)->CodeText));
        // A link that already shows its target is skipped and causes no edit. One that spans
        // paragraphs cannot equal the one-line target and is replaced without comparing.
        if (range.Start.Par == range.End.Par &&
            WideString(doc.ParagraphAt(range.Start.Par)->GetPlainText() + range.Start.Offset,
                       range.End.Offset - range.Start.Offset) == target)
            continue;
        StateFlagScope flags(doc,
                             {sfReplacingLinkText, sfInsertingLinkText, sfNoHyperlinkTextFormat});
        std::unique_ptr<TMemory> text = NewMemoryFromWideString(target);
        ReplaceRangeWithText(doc, range.Start, range.End, *text, 0);
    }
    return result;
}

Status OpenHyperlink(TDoc &doc, ObjectHandle field, const LinkFollowing &following)
{
    const TField *link = doc.Field(field);
    if (!link)
        return Status::Ok();
    WideString address;
    WideString bookmark;
    ParseHyperlinkCode(link->CodeText, address, bookmark, nullptr);
    if (address.empty()) {
        if (!bookmark.empty())
            GoToBookmark(doc, bookmark, false, field);
        return Status::Ok();
    }
    // For a web address the bookmark travels as the anchor of the address. File addresses go on
    // below, where the bookmark is looked up after opening.
    if (LooksLikeUrl(address) && address.find(u"file://") == WideString::npos) {
        AppendLinkAnchor(address, bookmark);
        return OpenUrlOrFile(address, following.Opening);
    }
    WideString path = address;
    if (path.starts_with(u"file://"))
        path = path.substr(7);
    // A relative target is the document's neighbour; the process's folder stays as it is.
    if (!IsAbsolutePath(path) && !doc.Path().empty())
        path = DocumentFolder(doc) + path;
    Status opened = OpenUrlOrFile(path, following.Opening);
    // The bookmark is sought only after a successful opening. The status returned is that of the
    // opening, whether or not the document or the bookmark is found.
    if (!opened || bookmark.empty() || !following.OpenDocumentOf)
        return opened;
    if (TDoc *other = following.OpenDocumentOf(path))
        GoToBookmark(*other, bookmark, false, kNoHandle);
    return opened;
}

namespace {

// The hyperlinks without an address, outside headers and footers, whose bookmark the
// test accepts.
std::vector<ObjectHandle> BookmarkOnlyLinks(TDoc &doc,
                                            const std::function<bool(const WideString &)> &test)
{
    std::vector<ObjectHandle> links;
    // The story test below reads each field's begin position, so the positions are brought up to
    // date before the loop.
    UpdateFieldPositions(doc);
    const TFieldRegistry &registry = doc.FieldRegistry();
    for (ObjectHandle handle : registry.Fields()) {
        const TField *field = doc.Field(handle);
        if (!field || field->Kind != fkCode || field->Type != ftHyperlink)
            continue;
        WideString address;
        WideString bookmark;
        ParseHyperlinkCode(field->CodeText, address, bookmark, nullptr);
        const FieldPlace *place = registry.FindPlace(handle);
        if (address.empty() && doc.StoryOfPar(place->Begin.Par) != spHeadersFooters &&
            test(bookmark))
            links.push_back(handle);
    }
    return links;
}

} // namespace

std::vector<ObjectHandle> FindBrokenBookmarkLinks(TDoc &doc)
{
    return BookmarkOnlyLinks(
        doc, [&doc](const WideString &bookmark) { return !BookmarkExists(doc, bookmark); });
}

std::vector<ObjectHandle> FindLinksToBookmark(TDoc &doc, const WideString &name)
{
    return BookmarkOnlyLinks(doc, [&name](const WideString &bookmark) {
        return platform::EqualIgnoreCase(bookmark, name);
    });
}

void RetargetBookmarkLinks(TDoc &doc, const std::vector<ObjectHandle> &links,
                           const WideString &name)
{
    BeginOwnOperation(doc, onFormatHyperlinks);
    for (ObjectHandle link : links) {
        const TField *field = doc.Field(link);
        if (!field)
            continue;
        WideString address;
        WideString bookmark;
        WideString tip;
        ParseHyperlinkCode(field->CodeText, address, bookmark, &tip);
        // The empty address makes the result a bookmark-only link even if the old code had an
        // address. The tip is the one part carried over, and an empty tip is passed as none.
        EditFieldCode(doc, link, BuildHyperlinkCode(u"", name, tip.empty() ? nullptr : &tip));
    }
    EndOwnOperation(doc);
}

bool CheckBrokenBookmarkLinks(TDoc &doc, const std::function<bool()> &ask)
{
    const std::vector<ObjectHandle> broken = FindBrokenBookmarkLinks(doc);
    // The question is put only when there is something to select, and a missing callback counts as
    // a no.
    if (broken.empty() || !ask || !ask())
        return false;
    SelectFields(doc, broken);
    return true;
}

void SelectFields(TDoc &doc, const std::vector<ObjectHandle> &fields)
{
    std::vector<TTextRange> ranges;
    for (ObjectHandle field : fields) {
        TTextRange range;
        if (GetFieldRange(doc, field, range))
            ranges.push_back(range);
    }
    if (ranges.empty())
        return;
    // The fields may come in any order. Sorting by start makes the front range the first in the
    // document, which is where the caret goes.
    std::sort(ranges.begin(), ranges.end(), [](const TTextRange &a, const TTextRange &b) {
        return ComparePos(a.Start, b.Start) < 0;
    });
    TCompoundFragment &selection = doc.Selection();
    selection.SetCount(static_cast<int32_t>(ranges.size()));
    for (size_t i = 0; i < ranges.size(); ++i)
        *selection.GetRange(static_cast<int32_t>(i)) = ranges[i];
    selection.Normalize();
    doc.Caret = ranges.front().Start;
    doc.Anchor = selection.Active()->End;
    ShowPlacedCaret(doc);
}
