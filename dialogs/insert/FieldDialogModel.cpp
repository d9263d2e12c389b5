#include "dialogs/insert/FieldDialogModel.h"

#include "dialogs/insert/DateTimeModel.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/notes/NoteNumberText.h"
#include "document/notes/NoteSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "document/undo/EditStateFlags.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/text/Typing.h"
#include "files/DialogMemory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/LocalDateTime.h"
#include "layout/LocatePosition.h"
#include "layout/Pagination.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>

namespace {

constexpr TBuiltInStyleId kFirstHeadingStyle = 1;

int32_t IndexOf(const std::vector<WideString> &names, const WideString &name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
}

// The text of a note, its custom mark first, cut to 24 characters.
WideString NoteText(TDoc &doc, ObjectHandle note, ObjectHandle reference)
{
    TTextRange range;
    WideString text;
    if (GetFieldRange(doc, note, range)) {
        for (int32_t p = range.Start.Par; p <= range.End.Par && text.size() <= kNoteTextLength;
             ++p) {
            const TPar &par = *doc.ParagraphAt(p);
            ScopedPlainText plain(par);
            const int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
            const int32_t to = p == range.End.Par ? range.End.Offset : par.Length() - 1;
            for (int32_t i = std::max(from, 0); i < std::min(to, par.Length()); ++i)
                if (plain.Text()[i] >= u' ')
                    text += plain.Text()[i];
            if (p != range.End.Par)
                text += u' ';
        }
    }
    // The note text starts with its own mark character.
    while (!text.empty() && text.front() == u' ')
        text.erase(0, 1);
    const TField *mark = doc.Field(reference);
    if (mark && (mark->NoteFlags & kNoteAutoNumbered) == 0 && !mark->MarkText.empty())
        text = u"[" + mark->MarkText + u"] " + text;
    if (text.size() > kNoteTextLength)
        text = text.substr(0, kNoteTextLength) + u"...";
    return text;
}

// A bookmark that covers the reference mark.
WideString BookmarkOnReference(TDoc &doc, const TTextRange &reference)
{
    for (const BookmarkEntry &entry : doc.FieldRegistry().Bookmarks()) {
        TTextRange range;
        if (GetFieldRange(doc, entry.Field, range) &&
            ComparePos(range.Start, reference.Start) <= 0 &&
            ComparePos(range.End, reference.End) >= 0)
            return entry.Name;
    }
    return {};
}

std::vector<FieldNoteItem> CollectNoteItems(TDoc &doc, uint8_t story)
{
    std::vector<FieldNoteItem> items;
    for (ObjectHandle note : CollectNotes(doc, story)) {
        FieldNoteItem item;
        item.Reference = ReferenceOfNote(doc, note);
        TTextRange reference;
        if (!GetFieldRange(doc, item.Reference, reference))
            continue;
        item.Text = NoteText(doc, note, item.Reference);
        if (doc.ViewMode() == vmPrintLayout) {
            TTextPos at = reference.Start;
            LocatePosition(doc, at, false, nullptr);
            item.Text += platform::Utf8ToWide(" (page " + std::to_string(at.Page + 1) + ")");
        }
        item.Bookmark = BookmarkOnReference(doc, reference);
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<FieldDateFormat> Formats(const TLangDateTimeFormatInfo &entry, int32_t kinds,
                                     int32_t defaultIndex, int32_t &chosen)
{
    std::vector<FieldDateFormat> formats;
    for (auto &[picture, index] : entry.GetFormats(kinds)) {
        if (index == defaultIndex)
            chosen = static_cast<int32_t>(formats.size());
        formats.push_back({picture, {}});
    }
    return formats;
}

// The first token of the code after the switch, when the code has it.
WideString SwitchArgument(const std::vector<WideString> &tokens, std::u16string_view name)
{
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i] == name)
            return tokens[i + 1];
    return {};
}

} // namespace

void FieldDialogModel::Init(TDoc &doc, uint8_t kind, const std::vector<WideString> &codes)
{
    codes_ = codes.empty() ? std::vector<WideString>{WideString()} : codes;
    choices_ = {};
    numberPicked_ = false;
    const int32_t row = kind == kInsertFieldKind ? RememberedDialogs().FieldKindRow
                                                 : FieldKindRowOfCode(kind, codes_.front());
    choices_.Row = std::clamp(row, 0, kFieldKindRowCount - 1);

    TOptionsHolder &options = GetOptionsHolder();
    const int32_t language = GetCaretLanguage(doc);
    const TLangDateTimeFormatInfo &entry =
        options.DateTime.ForLanguage(language, options.Environment.userLanguage);
    DateFormats =
        Formats(entry, TLangDateTimeFormatInfo::kDateFormats, entry.DateIndex(), DateFormat);
    TimeFormats =
        Formats(entry, TLangDateTimeFormatInfo::kTimeFormats, entry.TimeIndex(), TimeFormat);
    const double now = CurrentDateTime();
    for (FieldDateFormat &format : TimeFormats)
        format.Sample = RenderDateTime(now, format.Picture, language, 0, false);
    // The date samples show the document's own date for the rows that stand for one.
    const double dates[] = {doc.Created, doc.Revised, doc.Printed};
    const uint8_t dateKinds[] = {ftCreateDate, ftSaveDate, ftPrintDate};
    double shown = now;
    for (size_t i = 0; i < std::size(dateKinds); ++i)
        if (Kind() == dateKinds[i] && dates[i] != 0)
            shown = dates[i];
    for (FieldDateFormat &format : DateFormats)
        format.Sample = RenderDateTime(shown, format.Picture, language, 0, false);

    std::vector<TStyleDisplayName> names;
    doc.Styles().FillDisplayNames(names);
    Styles.clear();
    for (const TStyleDisplayName &name : names)
        Styles.push_back(name.name);
    std::sort(Styles.begin(), Styles.end());
    const int32_t heading = doc.Styles().FindBuiltIn(kFirstHeadingStyle);
    Style = heading >= 0 ? IndexOf(Styles, doc.Styles()[heading].DisplayName) : -1;

    Bookmarks.clear();
    for (const BookmarkEntry &entry : GetBookmarkNames(doc))
        Bookmarks.push_back(entry.Name);
    Bookmark = Bookmarks.empty() ? -1 : 0;
    EditingHeaderFooter = doc.EditedHeaderFooter != kNoHandle;

    PaginateAll(doc);
    UpdateFieldPositions(doc);
    Footnotes = CollectNoteItems(doc, spFootnotes);
    Endnotes = CollectNoteItems(doc, spEndnotes);
    NoteClass = 0;
    Note = -1;
    if (kind != kInsertFieldKind)
        ReadExistingCode(doc, codes_.front());
}

void FieldDialogModel::ReadExistingCode(TDoc &doc, const WideString &code)
{
    const std::vector<WideString> tokens = TokenizeFieldCode(code);
    const WideString picture = GetDatePictureSwitch(code);
    for (size_t i = 0; i < DateFormats.size(); ++i)
        if (DateFormats[i].Picture == picture)
            DateFormat = static_cast<int32_t>(i);
    for (size_t i = 0; i < TimeFormats.size(); ++i)
        if (TimeFormats[i].Picture == picture)
            TimeFormat = static_cast<int32_t>(i);
    const char16_t *caseWords[] = {u"Upper", u"Lower", u"FirstCap", u"Caps"};
    for (const WideString &token : tokens) {
        for (int32_t i = 0; i < 4; ++i)
            if (token == caseWords[i] && choices_.CaseIndex == 0)
                choices_.CaseIndex = i + 1;
        for (int32_t i = 0; i < kNumberFormatCount; ++i)
            if (token == platform::Utf8ToWide(NumberFormatSwitchWord(i)) && !numberPicked_)
                SetNumberFormat(i);
    }
    choices_.FromBottom = std::find(tokens.begin(), tokens.end(), u"\\l") != tokens.end();
    choices_.Hyperlink = std::find(tokens.begin(), tokens.end(), u"\\h") != tokens.end();
    choices_.Formatted = std::find(tokens.begin(), tokens.end(), u"\\f") != tokens.end();
    choices_.RelativePosition =
        Kind() == ftPageRef && std::find(tokens.begin(), tokens.end(), u"\\p") != tokens.end();
    // The name all codes share is chosen; differing names leave the list unchosen.
    WideString name;
    for (const WideString &token : tokens)
        if (!token.empty() && token.front() != u'\\' && token != SwitchArgument(tokens, u"\\*") &&
            token != picture) {
            name = token;
            break;
        }
    for (const WideString &other : codes_) {
        const std::vector<WideString> theirs = TokenizeFieldCode(other);
        if (std::find(theirs.begin(), theirs.end(), name) == theirs.end())
            name.clear();
    }
    if (RowInfo().Flags & fofStyle)
        Style = IndexOf(Styles, name);
    if (RowInfo().Flags & fofBookmark)
        Bookmark = IndexOf(Bookmarks, name);
    if (Kind() == ftNoteRef && !name.empty()) {
        for (int32_t noteClass = 0; noteClass < 2; ++noteClass) {
            const std::vector<FieldNoteItem> &notes = noteClass == 0 ? Footnotes : Endnotes;
            for (size_t i = 0; i < notes.size(); ++i)
                if (notes[i].Bookmark == name) {
                    NoteClass = noteClass;
                    Note = static_cast<int32_t>(i);
                }
        }
    }
    (void)doc;
}

void FieldDialogModel::SelectRow(int32_t row)
{
    choices_.Row = std::clamp(row, 0, kFieldKindRowCount - 1);
}

int32_t FieldDialogModel::NumberFormatCount() const
{
    return kNumberFormatCount + (OffersDefaultNumbering(choices_.Row) ? 1 : 0);
}

void FieldDialogModel::SetNumberFormat(int32_t format)
{
    choices_.NumberFormat = format;
    numberPicked_ = true;
}

bool FieldDialogModel::OKEnabled() const
{
    if ((RowInfo().Flags & fofBookmark) && Bookmarks.empty())
        return false;
    if (Kind() == ftNoteRef && Note < 0 && codes_.size() == 1)
        return false;
    return true;
}

std::vector<WideString> FieldDialogModel::BuildCodes(TDoc &doc)
{
    FieldCodeChoices choices = choices_;
    if (!numberPicked_)
        choices.NumberFormat = OffersDefaultNumbering(choices.Row) ? kDefaultNumbering : -1;
    choices.Style =
        Style >= 0 && Style < static_cast<int32_t>(Styles.size()) ? Styles[Style] : WideString();
    choices.Bookmark.clear();
    if ((RowInfo().Flags & fofBookmark) && Bookmark >= 0 &&
        Bookmark < static_cast<int32_t>(Bookmarks.size()))
        choices.Bookmark = Bookmarks[Bookmark];
    if (RowInfo().Flags & fofDate && DateFormat >= 0)
        choices.Picture = DateFormats[DateFormat].Picture;
    if (RowInfo().Flags & fofTime && TimeFormat >= 0)
        choices.Picture = TimeFormats[TimeFormat].Picture;
    if (EditingHeaderFooter)
        choices.RelativePosition = false;
    if (Kind() == ftNoteRef && Note >= 0 && Note < static_cast<int32_t>(Notes().size())) {
        FieldNoteItem &note = (NoteClass == 0 ? Footnotes : Endnotes)[Note];
        if (note.Bookmark.empty())
            note.Bookmark = PlaceReferenceBookmark(doc, note.Reference);
        choices.Bookmark = note.Bookmark;
    }
    if (codes_.size() == 1 || Kind() != ftNoteRef || Note >= 0)
        RememberedDialogs().FieldKindRow = choices.Row;
    std::vector<WideString> built;
    for (const WideString &code : codes_)
        built.push_back(BuildFieldCode(choices, code));
    return built;
}

WideString PlaceReferenceBookmark(TDoc &doc, ObjectHandle reference)
{
    UpdateFieldPositions(doc);
    TTextRange range;
    if (!GetFieldRange(doc, reference, range))
        return {};
    std::vector<WideString> names;
    for (const BookmarkEntry &entry : doc.FieldRegistry().Bookmarks())
        names.push_back(entry.Name);
    WideString name = FirstFreeReferenceName(names);
    const TTextPos caret = doc.Caret, anchor = doc.Anchor;
    std::vector<TTextRange> selection;
    for (int32_t i = 0; i < doc.Selection().Count(); ++i)
        selection.push_back(*doc.Selection().GetRange(i));
    doc.Selection().SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
    doc.Caret = range.End;
    {
        StateFlagScope placing(doc, {sfPlacingCaret});
        Perform(doc, TInsertBookmarkRequest{name});
    }
    doc.Caret = caret;
    doc.Anchor = anchor;
    if (selection.empty())
        doc.Selection().SetRange(caret.Par, caret.Offset, caret.Par, caret.Offset);
    else
        doc.Selection().SetRange(selection[0].Start.Par, selection[0].Start.Offset,
                                 selection[0].End.Par, selection[0].End.Offset);
    return name;
}
