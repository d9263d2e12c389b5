// The Footnote & Endnote dialog's choices for each kind, and which conversions the
// Convert Notes dialog offers.
#include "dialogs/page/NoteOptionsModel.h"

#include "platform/Unicode.h"

#include <gtest/gtest.h>

namespace {

// Checks the choices offered for footnotes and endnotes, and which note conversions are possible.
// The model holds one settings block per kind plus the chosen kind, which decides the block that
// numbering and format calls read and change. ModelOf gives the two blocks different values in
// each field, so an answer taken from the wrong block shows up at once.
NoteOptionsModel ModelOf(uint8_t kind)
{
    TNoteSettings footnotes{npBeneathText, nfLowerRoman, 3, nrEachPage};
    TNoteSettings endnotes{npEndOfDocument, nfNoteSymbols, 1, nrEachSection};
    NoteOptionsModel model;
    model.Init(footnotes, endnotes, kind);
    return model;
}

TEST(NoteOptions, EndnotesDropRestartEachPage)
{
    NoteOptionsModel model = ModelOf(kFootnoteKind);
    const std::vector<AnsiString> footnoteModes = {"Continuous", "Restart each section",
                                                   "Restart each page"};
    EXPECT_EQ(model.NumberingTexts(), footnoteModes);
    // The list index equals the restart value, which works because the mode endnotes lack is the
    // last one.
    EXPECT_EQ(model.NumberingIndex(), nrEachPage);
    model.KindChosen(kEndnoteKind);
    const std::vector<AnsiString> endnoteModes = {"Continuous", "Restart each section"};
    EXPECT_EQ(model.NumberingTexts(), endnoteModes);
    EXPECT_EQ(model.NumberingIndex(), nrEachSection);
    // Index 2 is valid for footnotes but past the end of the two endnote modes, so the stored
    // restart must survive.
    model.NumberingChosen(2); // not offered for endnotes
    EXPECT_EQ(model.Endnotes.Restart, nrEachSection);
}

TEST(NoteOptions, ChoicesEditTheChosenKindsBlock)
{
    NoteOptionsModel model = ModelOf(kEndnoteKind);
    // Each kind has its own list of locations: index 1 is a different position for each.
    EXPECT_EQ(model.LocationIndex(kFootnoteKind), 1); // below text
    EXPECT_EQ(model.LocationIndex(kEndnoteKind), 1);  // end of document
    EXPECT_EQ(model.NumberFormatIndex(), 5);          // note symbols
    // A location call names its kind, whereas the format call below relies on the kind given to
    // ModelOf.
    model.LocationChosen(kEndnoteKind, 0);
    model.NumberFormatChosen(3);
    EXPECT_EQ(model.Endnotes.Position, npEndOfSection);
    EXPECT_EQ(model.Endnotes.NumberFormat, nfUpperLetter);
    EXPECT_EQ(model.Footnotes.NumberFormat, nfLowerRoman); // untouched
}

TEST(NoteOptions, NumberFormatsShowTheirFirstSevenNumbers)
{
    const std::vector<WideString> texts = ModelOf(kFootnoteKind).NumberFormatTexts();
    // Stops the test on a size mismatch, before the texts are indexed.
    ASSERT_EQ(texts.size(), kNoteNumberFormats.size());
    EXPECT_EQ(platform::WideToUtf8(texts[0]), "1, 2, 3, 4, 5, 6, 7, ...");
    EXPECT_EQ(platform::WideToUtf8(texts[1]), "I, II, III, IV, V, VI, VII, ...");
    EXPECT_EQ(platform::WideToUtf8(texts[4]), "a, b, c, d, e, f, g, ...");
}

TEST(NoteOptions, ConversionsFollowTheNotesPresent)
{
    // The first conversion needs footnotes, the second endnotes and the third both. The first one
    // enabled is preselected, and -1 means there is nothing to convert.
    struct Case
    {
        bool Footnotes, Endnotes;
        std::array<bool, 3> Enabled;
        int32_t Preselected;
    } cases[] = {
        {true, false, {true, false, false}, 0},
        {false, true, {false, true, false}, 1},
        {true, true, {true, true, true}, 0},
        {false, false, {false, false, false}, -1},
    };
    for (const Case &c : cases) {
        const TConvertNotesChoices choices = ConvertNotesChoices(c.Footnotes, c.Endnotes);
        EXPECT_EQ(choices.Enabled, c.Enabled) << c.Footnotes << c.Endnotes;
        EXPECT_EQ(choices.Preselected, c.Preselected) << c.Footnotes << c.Endnotes;
    }
}

} // namespace
