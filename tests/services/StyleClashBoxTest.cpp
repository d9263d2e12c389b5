/*
 * Checks that the style clash question names the style, offers its five buttons in a fixed order
 * and returns the chosen answer unchanged.
 */
#include "services/templates/StyleClashBox.h"

#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "tests/support/AnsweringMessageBox.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StyleClashBoxTest, AsksWithTheStyleNameAndPassesTheAnswerOn)
{
    AnsiString shown;
    std::vector<int32_t> buttons;
    {
        // The lambda copies text and buttons into outer variables because the box is only
        // available during the call. It answers for the length of this block.
        AnsweringMessageBox answering([&](TMessageBoxModel &box) -> std::optional<int32_t> {
            shown = box.DisplayText();
            buttons = box.Buttons();
            return mrNoToAll;
        });
        StyleClashBox box;
        EXPECT_EQ(box.AskReplace(u"Titre 1"), mrNoToAll);
    }
    EXPECT_EQ(shown, "Replace style \"Titre 1\" in destination style list with "
                     "corresponding style from source style list?");
    EXPECT_EQ(buttons, (std::vector<int32_t>{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}));
}
