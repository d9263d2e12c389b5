#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each generated name stands for the built-in text it is named after, whatever the naming
// rule had to do with that text.
TEST(UITextIds, NameTheTextTheyStandFor)
{
    struct Case
    {
        const char *rule;
        int32_t id;
        std::string text;
    };
    const Case cases[] = {
        {"placeholders and brackets", kTextProject, "%s - [Project \"%s\"]"},
        {"access key", kTextNoToAll, "N&o to All"},
        {"mark-up", kTextRightClickToGoToA, "\rRight-click to go to a bookmark."},
        {"text on the next line", kTextCm, " cm"},
        {"digits around a dot", kText1_5LinesSpacing, "1.5 lines spacing"},
        {"words beyond six", kTextThisOperationIsNotPossibleOnTables,
         "This operation is not possible on tables."},
        {"same text, first id", kTextZoom499, "Zoom"},
        {"same text, second id", kTextZoom510, "Zoom"},
        {"no word", kText1495, "%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UITextCatalogue().BuiltInText(c.id), c.text) << c.rule;
}

} // namespace
