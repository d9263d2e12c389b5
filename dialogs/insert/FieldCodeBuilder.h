#pragma once
// The Field dialog's kinds and the code text it builds: 25 rows, each a field type with
// a fixed switch and the options it offers (case, number format, date or time picture,
// style, bookmark), and the switches built from the choices in a fixed order, always
// ending with "\* MERGEFORMAT". Pure functions: the dialog and its tests share them.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// What a row offers.
enum : uint8_t
{
    fofCase = 0x01,     // C: case formatting
    fofNumber = 0x02,   // N: number format
    fofDate = 0x04,     // D: date picture
    fofTime = 0x08,     // T: time picture
    fofStyle = 0x10,    // S: style list and search direction
    fofBookmark = 0x20, // B: bookmark list
};

struct FieldKindRow
{
    uint8_t Kind;            // the field type
    const char *Name;        // the list text
    const char *FixedSwitch; // "" when none
    uint8_t Flags;           // fof*
    const char *Description; // shown with a period after it
};

constexpr int32_t kFieldKindRowCount = 25;
const std::array<FieldKindRow, kFieldKindRowCount> &FieldKindRows();
// The row NOTEREF has: no case, its own note choices.
constexpr int32_t kNoteRefRow = 24;

// The five number formats of the list, and the sixth entry PAGE and PAGEREF add.
constexpr int32_t kNumberFormatCount = 5;
constexpr int32_t kDefaultNumbering = 5;            // "Use Default Numbering": no number switch
const char *NumberFormatText(int32_t format);       // "1, 2, 3, ..." and so on
const char *NumberFormatSwitchWord(int32_t format); // Arabic, alphabetic, ...
// Whether the row's number list gets "Use Default Numbering".
bool OffersDefaultNumbering(int32_t row);

struct FieldCodeChoices
{
    int32_t Row = 0;
    // S rows: the chosen style's name (empty: the name the code has); search from the bottom.
    WideString Style{};
    bool FromBottom = false;
    // B rows and NOTEREF: the bookmark (empty: the one the code has).
    WideString Bookmark{};
    bool Hyperlink = false;
    bool RelativePosition = false; // PAGEREF \p
    bool Formatted = false;        // NOTEREF \f
    // D and T rows: the chosen picture.
    WideString Picture{};
    int32_t CaseIndex = 0;                    // 0 "Original case", 1-4 Upper ... Caps
    int32_t NumberFormat = kDefaultNumbering; // 0-4, else none
};

// The switches of one field (the type's name not included); existingCode is the field's
// code before the edit (empty when inserting), whose style or bookmark name stays when
// none is chosen.
WideString BuildFieldCode(const FieldCodeChoices &choices, std::u16string_view existingCode);

// The row an existing code belongs to: the type picks the rows, the \n, \p and \k
// switches tell the pairs apart; -1 for a type the dialog does not offer.
int32_t FieldKindRowOfCode(uint8_t type, std::u16string_view code);

// The first "_Ref%d" (from 1) that none of the names uses, case-blind.
WideString FirstFreeReferenceName(const std::vector<WideString> &bookmarks);
