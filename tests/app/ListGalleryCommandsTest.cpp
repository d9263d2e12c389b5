// The list gallery's commands through the command manager: while the list dialog is open
// they run on it, enabled as its buttons are; with no dialog open they are disabled.
#include "OneLineDocumentFixture.h"

#include "sideboard/lists/TListForm.h"
#include "sideboard/lists/TListGallery.h"
#include "tests/support/WhenModalShown.h"

#include "foundation/ModalResult.h"

namespace {

using ListGalleryCommandsTest = OneLineDocumentFixture;

TEST_F(ListGalleryCommandsTest, GalleryCommandsRunOnTheOpenListDialog)
{
    EXPECT_FALSE(IsCommandEnabled(kCmdMoveHighlightedItemRight)) << "no list dialog open";
    bool ran = false;
    WhenModalShown<TListForm>([&ran](TListForm &form) {
        form.SetModalResult(mrCancel); // closes once the checks are done
        TListFormModel &model = form.Model();
        constexpr int32_t kSecondItem = 1;
        ASSERT_GT(model.GalleryItems().size(), size_t(kSecondItem + 1));
        model.Highlight(kSecondItem);
        const ObjectHandle entry = model.GalleryItems()[kSecondItem];
        const int32_t at = model.Gallery().IndexInKind(entry);
        for (TCommandId id : {kCmdMoveHighlightedItemLeft, kCmdMoveHighlightedItemRight,
                              kCmdRestoreDefaultListGallery})
            EXPECT_EQ(IsCommandEnabled(id), model.CommandEnabled(id)) << id;
        ASSERT_TRUE(IsCommandEnabled(kCmdMoveHighlightedItemRight));
        ran = ExecuteCommand(kCmdMoveHighlightedItemRight);
        EXPECT_EQ(model.Gallery().IndexInKind(entry), at + 1);
    });
    Select(0, 3);
    ExecuteCommand(kCmdList);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsCommandEnabled(kCmdMoveHighlightedItemRight)) << "the dialog closed";
}

} // namespace
