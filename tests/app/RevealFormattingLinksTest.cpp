// The Reveal formatting page's font link on a document of the running program: the Font
// dialog closed with OK and nothing changed records nothing; a change is one undo step.
#include "OneLineDocumentFixture.h"

#include "dialogs/board/RevealPanelModel.h"
#include "dialogs/format/TFontFormatForm.h"
#include "document/undo/TOperationHistory.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>

namespace {

class RevealFormattingLinksTest : public OneLineDocumentFixture
{
protected:
    int32_t UndoDepth() const { return doc->History().Index(); }

    TRevealPanelModel model;
};

TEST_F(RevealFormattingLinksTest, AnUnchangedFontDialogLeavesTheHistoryAlone)
{
    Select(4, 7);
    model.Build(*doc);
    const int32_t depth = UndoDepth();
    WhenModalShown<TFontFormatForm>([](TFontFormatForm &form) { PressOk(form); });
    model.Click(*doc, kRevealLinkCommonFont, 0, {});
    EXPECT_EQ(UndoDepth(), depth) << "OK with nothing changed";
    WhenModalShown<TFontFormatForm>([](TFontFormatForm &form) {
        form.Checks[int(TFontCheck::Bold)]->click();
        PressOk(form);
    });
    model.Click(*doc, kRevealLinkCommonFont, 0, {});
    EXPECT_EQ(UndoDepth(), depth + 1);
    EXPECT_EQ(FormatOf(4, 7)[caBold], 1);
}

} // namespace
