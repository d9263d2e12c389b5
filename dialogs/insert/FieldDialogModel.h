#pragma once
// The Field dialog's state without its window: the chosen kind row, the lists it offers
// for the active document (date and time formats of the caret's language with samples,
// the styles, the bookmarks, the footnotes and endnotes), the choices made, whether OK is
// allowed, and the code texts built on OK. A note referred to by NOTEREF gets a
// "_Ref%d" bookmark on its reference mark first when it has none.
#include "dialogs/insert/FieldCodeBuilder.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

struct FieldDateFormat
{
    WideString Picture;
    WideString Sample;
};

struct FieldNoteItem
{
    WideString Text; // cut to 24 characters, with its page in print layout
    ObjectHandle Reference = kNoHandle;
    WideString Bookmark; // on the reference; empty when none yet
};

constexpr uint8_t kInsertFieldKind = 255;
constexpr size_t kNoteTextLength = 24;

class FieldDialogModel
{
public:
    // kind: kInsertFieldKind to insert (the kind chosen last is preselected), else the
    // kind of the fields whose code texts are given.
    void Init(TDoc &doc, uint8_t kind, const std::vector<WideString> &codes);

    int32_t Row() const { return choices_.Row; }
    void SelectRow(int32_t row);
    const FieldKindRow &RowInfo() const { return FieldKindRows()[choices_.Row]; }
    // The number formats the row lists (a sixth for PAGE and PAGEREF).
    int32_t NumberFormatCount() const;

    std::vector<FieldDateFormat> DateFormats, TimeFormats;
    std::vector<WideString> Styles;
    std::vector<WideString> Bookmarks;
    std::vector<FieldNoteItem> Footnotes, Endnotes;
    bool EditingHeaderFooter = false;

    // The choices; list choices are indices (-1 none).
    int32_t DateFormat = -1, TimeFormat = -1, Style = -1, Bookmark = -1;
    int32_t NoteClass = 0; // 0 footnotes, 1 endnotes
    int32_t Note = -1;
    FieldCodeChoices &Choices() { return choices_; }
    // The user picked a number format: "Use Default Numbering" is no longer forced.
    void SetNumberFormat(int32_t format);

    bool OKEnabled() const;
    // The code texts, one per given code; a chosen note's missing reference bookmark is
    // made on doc first (one undoable operation).
    std::vector<WideString> BuildCodes(TDoc &doc);

    // The kind of the chosen row.
    uint8_t Kind() const { return RowInfo().Kind; }

private:
    void ReadExistingCode(TDoc &doc, const WideString &code);
    const std::vector<FieldNoteItem> &Notes() const
    {
        return NoteClass == 0 ? Footnotes : Endnotes;
    }

    FieldCodeChoices choices_;
    std::vector<WideString> codes_;
    bool numberPicked_ = false;
};

// Places the first free "_Ref%d" bookmark on the note reference mark (ocInsertBookmark, the
// caret and selection kept); its name, empty when the reference is not in the text.
WideString PlaceReferenceBookmark(TDoc &doc, ObjectHandle reference);
