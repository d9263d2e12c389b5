// The program marks the other occurrences of the selected text with the find engine.
#include "app/wiring/ProgramSelectionMatchSearch.h"
#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "platform/ServiceSlot.h"
#include "support/HeadlessDocumentHost.h"
#include "tests/support/GuiApp.h"

#include <gtest/gtest.h>

#include <vector>

// In "cat concatenate x cat" the whole word starts at 0 and 18, while the "cat" at 7 lies inside
// "concatenate" and is passed over. The text "at" occurs only inside words, so it gives no match
// at all.
TEST(ProgramSelectionMatchSearch, MarksTheWholeWordOccurrencesFindStopsAt)
{
    struct Case
    {
        std::u16string text;
        std::vector<int32_t> starts;
    };
    const Case cases[] = {
        {u"cat", {0, 18}}, {u"at", {}}, // only inside words: no range, not an empty one
    };
    EnsureGuiApp();
    HeadlessDocumentHost host;
    ProgramSelectionMatchSearch search;
    // Installs the search for this scope only; it is declared after the search and so is taken out
    // before the search is destroyed.
    ScopedService<SelectionMatchSearch> installed(SelectionMatchSearchSlot(), search);
    for (const Case &c : cases) {
        auto doc = NewDocumentWithoutWindow();
        doc->ParagraphAt(0)->AppendText(u"cat concatenate x cat");
        TSelectionMatches &marks = ViewMarksOf(*doc).Matches;
        // The text to look for is set directly, so no selection has to be made first.
        marks.Text = c.text;
        GetSelectionMatchSearch().MarkSelectionMatches(*doc, 0);
        std::vector<int32_t> starts;
        for (int32_t i = 0; i < marks.MatchCount(); ++i)
            starts.push_back(marks.Matches.GetRange(i)->Start.Offset);
        EXPECT_EQ(starts, c.starts) << std::string(c.text.begin(), c.text.end());
    }
}
