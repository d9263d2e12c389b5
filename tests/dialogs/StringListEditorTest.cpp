// The string-list editor: its sorted working copy, the entry rules with and without a
// list of predefined items, deleting and where the selection goes, loading and saving
// files, and the dialog writing the list back only on OK.
#include "dialogs/StrLstEditModel.h"
#include "dialogs/TStrLstEditForm.h"
#include "platform/Unicode.h"
#include "tests/support/GuiApp.h"
#include "tests/support/WhenModalShown.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Words = std::vector<WideString>;

TEST(StringListModelTest, TypedEntriesFollowTheSortedCopyAndTheValidator)
{
    // With no predefined list any text may be typed, subject to the validator, which here refuses
    // a blank inside an entry. The words go in unsorted so that the next check shows the model
    // sorting its own copy.
    StrLstEditModel model(
        {u"pear", u"Apple", u"banana"}, std::nullopt,
        [](const WideString &entry) { return entry.find(u' ') == WideString::npos; });
    EXPECT_EQ(model.Items(), (Words{u"Apple", u"banana", u"pear"}));

    struct Case
    {
        WideString Entry;
        bool CanAdd;
        bool CanDelete;
    };
    const Case cases[] = {
        {u"", false, false},          {u"banana", false, true}, // already listed
        {u"Banana", true, false},                               // another spelling is another entry
        {u"two words", false, false},                           // refused by the validator
        {u"cherry", true, false},
    };
    for (const Case &c : cases) {
        model.Entry = c.Entry;
        EXPECT_EQ(model.CanAdd(), c.CanAdd) << platform::WideToUtf8(c.Entry);
        EXPECT_EQ(model.CanDelete(), c.CanDelete) << platform::WideToUtf8(c.Entry);
    }

    model.Entry = u"cherry";
    // Add returns the row where the entry landed: "cherry" sorts after Apple (0) and banana (1),
    // so it gets row 2, which also becomes the selection.
    EXPECT_EQ(model.Add(), 2);
    EXPECT_EQ(model.Items(), (Words{u"Apple", u"banana", u"cherry", u"pear"}));
    EXPECT_EQ(model.Selected, 2);
    EXPECT_EQ(model.Add(), -1); // not twice

    // Deleting the last row selects the new last row.
    model.Entry = u"pear";
    // Without predefined items Delete goes by the typed text: "pear" in row 3 is removed although
    // row 2 was the one selected.
    model.Delete();
    EXPECT_EQ(model.Items(), (Words{u"Apple", u"banana", u"cherry"}));
    EXPECT_EQ(model.Selected, 2);
    // Here a click copies the row's text into Entry, unlike in a model with predefined items.
    model.ClickRow(0);
    EXPECT_EQ(model.Entry, u"Apple");
    model.DeleteAll();
    EXPECT_FALSE(model.CanDeleteAll());
    EXPECT_EQ(model.Selected, -1);
}

TEST(StringListModelTest, PredefinedItemsAreChosenAndRowsDeletedBySelection)
{
    // With a predefined list an entry can be added only if it is on that list and not yet among
    // the items.
    StrLstEditModel model({u"Verdana", u"Arial"}, Words{u"Arial", u"Carlito", u"Verdana"}, {});
    model.Entry = u"Unknown Face";
    EXPECT_FALSE(model.CanAdd()); // only the predefined items
    model.Entry = u"Arial";
    EXPECT_FALSE(model.CanAdd());
    model.Entry = u"Carlito";
    EXPECT_TRUE(model.CanAdd());
    EXPECT_FALSE(model.CanDelete()); // nothing selected
    EXPECT_EQ(model.Add(), 1);
    model.ClickRow(0);
    EXPECT_EQ(model.Entry, u"Carlito"); // a click does not change the chosen item
    // Delete goes by the selected row here: Entry still says Carlito, yet Arial in row 0 is
    // removed. Row 0 stays selected and now holds Carlito.
    model.Delete();
    EXPECT_EQ(model.Items(), (Words{u"Carlito", u"Verdana"}));
    EXPECT_EQ(model.Selected, 0);
}

TEST(StringListModelTest, LoadedLinesAreSortedWithoutEmptyRefusedOrRepeatedLines)
{
    StrLstEditModel model({u"old"}, std::nullopt,
                          [](const WideString &entry) { return entry != u"bad"; });
    // The input starts with a byte order mark, mixes both kinds of line end and repeats "zeta" and
    // "alpha". "Alpha" and "alpha" both stay, since only an exact repeat is dropped, and the
    // earlier item "old" is replaced.
    model.LoadLines("\xEF\xBB\xBFzeta\r\n\nalpha\nbad\nzeta\nAlpha\nalpha\n\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(model.Items(), (Words{u"Alpha", u"alpha", u"\u00E9t\u00E9", u"zeta"}));
    // Saved text is UTF-8 without a byte order mark, with a line feed after the last line too.
    EXPECT_EQ(model.SaveText(), "Alpha\nalpha\n\xC3\xA9t\xC3\xA9\nzeta\n");

    QTemporaryDir dir;
    const WideString path = dir.path().toStdU16String() + u"/list.txt";
    ASSERT_TRUE(model.SaveToFile(path).ok());
    StrLstEditModel again({}, std::nullopt, {});
    ASSERT_TRUE(again.LoadFromFile(path).ok());
    EXPECT_EQ(again.Items(), model.Items());
    EXPECT_FALSE(again.LoadFromFile(path + u".missing").ok());

    // Characters that file names cannot hold are dropped, not replaced: a/b:c becomes abc.
    EXPECT_EQ(SuggestedListFileName(u"Dictionary \"a/b:c\""), u"Dictionary abc.txt");
}

TEST(StringListEditorTest, TheListChangesOnlyOnOkAndTheOkCheckMayKeepItOpen)
{
    EnsureGuiApp();
    Words list{u"beta"};
    int checks = 0;
    StringListEditorSetup setup;
    setup.Caption = "Words";
    setup.Label = "&Words:";
    // The first call refuses whatever the list holds; the second accepts only two items. That lets
    // one run cover both a refused and an accepted OK.
    setup.OnOk = [&checks](const Words &items) { return ++checks > 1 && items.size() == 2; };

    // The steps are set up before the dialog is shown, because the call that shows it returns only
    // after it has closed.
    WhenModalShown<TStrLstEditForm>([](TStrLstEditForm &form) {
        EXPECT_TRUE(form.PredefCmbBx->isHidden());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Words"));
        form.StrEdt->setText(QStringLiteral("alpha"));
        EXPECT_TRUE(form.AddBtn->isEnabled());
        form.AddBtn->click();
        EXPECT_EQ(form.StrLstBx->count(), 2);
        EXPECT_EQ(form.StrLstBx->item(0)->text(), QStringLiteral("alpha"));
        // The text stays in the edit box after adding, so "alpha" now counts as listed: Add goes
        // off and Delete comes on.
        EXPECT_FALSE(form.AddBtn->isEnabled());
        EXPECT_TRUE(form.DelBtn->isEnabled());
        PressOk(form); // the check says no: still open
        EXPECT_TRUE(form.isVisible());
        PressOk(form);
    });
    ASSERT_TRUE(ShowStringListEditor(list, setup));
    EXPECT_EQ(list, (Words{u"alpha", u"beta"}));

    // "gamma" reaches only the dialog's working copy, so rejecting the dialog leaves the caller's
    // list as it was.
    WhenModalShown<TStrLstEditForm>([](TStrLstEditForm &form) {
        form.StrEdt->setText(QStringLiteral("gamma"));
        form.AddBtn->click();
        form.reject();
    });
    setup.OnOk = {};
    EXPECT_FALSE(ShowStringListEditor(list, setup));
    EXPECT_EQ(list, (Words{u"alpha", u"beta"}));
}

} // namespace
