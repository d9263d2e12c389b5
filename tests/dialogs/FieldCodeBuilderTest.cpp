// The Field dialog's code builder: the switches of each kind of row in their fixed order,
// names kept from the code being edited, the rows recognised from existing codes, and the
// first free reference bookmark name.
#include "dialogs/insert/FieldCodeBuilder.h"
#include "document/fields/FieldNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An unknown name fails the test but returns row 0, so the callers go on with a valid row index.
int32_t RowNamed(const char *name)
{
    for (int32_t i = 0; i < kFieldKindRowCount; ++i)
        if (std::string(FieldKindRows()[i].Name) == name)
            return i;
    ADD_FAILURE() << name;
    return 0;
}

TEST(FieldCodeBuilder, SwitchesInTheirOrder)
{
    // Rows are looked up by name, so reordering the table does not disturb these cases.
    const int32_t page = RowNamed("PAGE"), pageRef = RowNamed("PAGEREF"),
                  numbered = RowNamed("Style Reference (numbering only)"),
                  styleRef = RowNamed("Style Reference (without numbering)"),
                  date = RowNamed("DATE"), size = RowNamed("Document File Size (in kilobytes)"),
                  path = RowNamed("Document Filename (including path)"), noteRef = kNoteRefRow;
    // The expected code leaves out the field's own name, so PAGE with defaults is just the
    // MERGEFORMAT switch, which ends every code. The existing code only supplies a bookmark or
    // style that the choices leave empty: from PAGEREF old \h the name old is kept, but \h is
    // dropped because Hyperlink is not set. Number format 0 writes Arabic, while leaving it unset
    // writes no number switch. Choices that a row does not offer are ignored, such as the case for
    // NOTEREF or the number format for TITLE.
    struct Case
    {
        const char *name;
        FieldCodeChoices choices;
        std::u16string existing;
        std::u16string code;
    } cases[] = {
        {"PAGE with defaults", {.Row = page}, u"", u"\\* MERGEFORMAT"},
        {"PAGEREF as a roman hyperlink",
         {.Row = pageRef, .Bookmark = u"intro", .Hyperlink = true, .NumberFormat = 3},
         u"",
         u"\"intro\" \\h \\* roman \\* MERGEFORMAT"},
        {"PAGEREF relative, in capitals",
         {.Row = pageRef,
          .Bookmark = u"b",
          .RelativePosition = true,
          .CaseIndex = 1,
          .NumberFormat = 0},
         u"",
         u"\"b\" \\p \\* Upper \\* Arabic \\* MERGEFORMAT"},
        {"PAGEREF keeps the edited code's bookmark",
         {.Row = pageRef},
         u"PAGEREF old \\h",
         u"\"old\" \\* MERGEFORMAT"},
        {"numbering only from the bottom",
         {.Row = numbered, .Style = u"Heading 1", .FromBottom = true},
         u"",
         u"\\n \"Heading 1\" \\l \\* MERGEFORMAT"},
        {"style reference keeps the edited code's style",
         {.Row = styleRef},
         u"STYLEREF \"Title\" \\l",
         u"\"Title\" \\* MERGEFORMAT"},
        {"date picture escaped",
         {.Row = date, .Picture = u"d \"of\" MMMM\\yy", .CaseIndex = 4},
         u"",
         u"\\@ \"d \\\"of\\\" MMMM\\\\yy\" \\* Caps \\* MERGEFORMAT"},
        {"file size in kilobytes, alphabetic",
         {.Row = size, .NumberFormat = 1},
         u"",
         u"\\k \\* alphabetic \\* MERGEFORMAT"},
        {"path name lower case",
         {.Row = path, .CaseIndex = 2},
         u"",
         u"\\p \\* Lower \\* MERGEFORMAT"},
        {"NOTEREF formatted hyperlink, no case",
         {.Row = noteRef,
          .Bookmark = u"_Ref1",
          .Hyperlink = true,
          .Formatted = true,
          .CaseIndex = 1},
         u"",
         u"\"_Ref1\" \\f \\h \\* MERGEFORMAT"},
        {"number switch ignored where there is no number list",
         {.Row = RowNamed("TITLE"), .NumberFormat = 4},
         u"",
         u"\\* MERGEFORMAT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildFieldCode(c.choices, c.existing), c.code);
    }
}

TEST(FieldCodeBuilder, RowsOfExistingCodes)
{
    // One field type can own several rows, and a switch tells them apart: \p picks the path row,
    // \k the kilobytes and \n the numbering. Switches that only format, such as \* roman, do not
    // change the row.
    struct Case
    {
        uint8_t type;
        std::u16string code;
        const char *row; // nullptr: not offered
    } cases[] = {
        {ftFileName, u"FILENAME", "FILENAME"},
        {ftFileName, u"FILENAME \\p \\* Upper", "Document Filename (including path)"},
        {ftFileSize, u"FILESIZE \\k", "Document File Size (in kilobytes)"},
        {ftFileSize, u"FILESIZE", "Document File Size (in bytes)"},
        {ftStyleRef, u"STYLEREF \"Heading 1\" \\n", "Style Reference (numbering only)"},
        {ftStyleRef, u"STYLEREF \"Heading 1\"", "Style Reference (without numbering)"},
        {ftPage, u"PAGE \\* roman", "PAGE"},
        {ftHyperlink, u"HYPERLINK \"x\"", nullptr},
    };
    for (const Case &c : cases) {
        // Copying each char16_t into a char is enough here because the codes are plain ASCII.
        SCOPED_TRACE(std::string(c.code.begin(), c.code.end()));
        const int32_t row = FieldKindRowOfCode(c.type, c.code);
        if (c.row == nullptr)
            EXPECT_EQ(row, -1);
        else
            EXPECT_EQ(row, RowNamed(c.row));
    }
}

TEST(FieldCodeBuilder, DefaultNumberingOnlyForPageAndPageRef)
{
    // Goes through the whole table, so a new row of another kind that offered default numbering
    // would fail here with its index.
    for (int32_t i = 0; i < kFieldKindRowCount; ++i) {
        const uint8_t kind = FieldKindRows()[i].Kind;
        EXPECT_EQ(OffersDefaultNumbering(i), kind == ftPage || kind == ftPageRef) << i;
    }
    // The default has its own constant beside the numbered formats. Format 3 is the one written as
    // roman in the codes above.
    EXPECT_STREQ(NumberFormatText(kDefaultNumbering), "Use Default Numbering");
    EXPECT_STREQ(NumberFormatText(3), "i, ii, iii, ...");
}

TEST(FieldCodeBuilder, FirstFreeReferenceName)
{
    // Numbers are tried from 1 upwards and gaps are used: with only _Ref2 taken the answer is
    // _Ref1. In the last case _ref1 blocks 1 despite its small r, and 2 is taken, which leaves 3.
    struct Case
    {
        std::vector<WideString> bookmarks;
        std::u16string name;
    } cases[] = {
        {{}, u"_Ref1"},
        {{u"intro", u"_Ref2"}, u"_Ref1"},
        {{u"_ref1", u"_Ref2"}, u"_Ref3"}, // names compare case-blind
    };
    for (const Case &c : cases)
        EXPECT_EQ(FirstFreeReferenceName(c.bookmarks), c.name);
}

} // namespace
