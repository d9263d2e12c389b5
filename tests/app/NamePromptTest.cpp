// The composed program asks for the names of saved searches and batches with its own
// one-line text dialog, whose check keeps it open until the name passes.
#include "ComposedProgram.h"
#include "tests/support/WhenModalShown.h"

#include "dialogs/TStrEditForm.h"
#include "sideboard/find/NamePrompt.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

using NamePromptTest = ComposedProgram;

TEST_F(NamePromptTest, TheProgramsTextDialogAsksUntilTheCheckPasses)
{
    std::vector<WideString> checked;
    const NameCheck check = [&checked](const WideString &name) {
        checked.push_back(name);
        return name != u"Taken";
    };
    WhenModalShown<TStrEditForm>([](TStrEditForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Save Search As"));
        EXPECT_EQ(form.TextEdt->text(), QStringLiteral("Search 1"));
        form.TextEdt->setText(QStringLiteral("Taken"));
        PressOk(form);
        ASSERT_TRUE(form.isVisible()) << "a refused name keeps the dialog open";
        form.TextEdt->setText(QStringLiteral("Mine"));
        PressOk(form);
    });
    WideString name = u"Search 1";
    EXPECT_TRUE(NamePromptSlot().Get().AskName("Save Search As", name, check));
    EXPECT_EQ(name, u"Mine");
    EXPECT_EQ(checked, (std::vector<WideString>{u"Taken", u"Mine"}));
}

} // namespace
