// New bookmark (4531 and its page alias 4537): the one-line dialog offers a name made from
// the selection and keeps at most 40 characters; OK adds the bookmark, Cancel nothing.
#include "OneLineDocumentFixture.h"

#include "dialogs/TStrEditForm.h"
#include "editing/fields/BookmarkOperations.h"
#include "tests/support/WhenModalShown.h"

#include <QLineEdit>

namespace {

class NewBookmarkCommandTest : public OneLineDocumentFixture
{
};

TEST_F(NewBookmarkCommandTest, TheNamedBookmarkIsAddedOnOkOnly)
{
    Select(4, 7);
    QString offered;
    int maxLength = 0;
    WhenModalShown<TStrEditForm>([&](TStrEditForm &form) {
        offered = form.TextEdt->text();
        maxLength = form.TextEdt->maxLength();
        form.reject();
    });
    ExecuteCommand(kCmdNewBookmark);
    EXPECT_EQ(offered, "two") << "made from the selection";
    EXPECT_EQ(maxLength, 40);
    EXPECT_TRUE(GetBookmarkNames(*doc).empty()) << "Cancel adds nothing";
    WhenModalShown<TStrEditForm>([](TStrEditForm &form) {
        form.TextEdt->setText("Second_word");
        PressOk(form);
    });
    ExecuteCommand(kCmdNewBookmarkAlias);
    EXPECT_TRUE(BookmarkExists(*doc, u"Second_word"));
}

} // namespace
