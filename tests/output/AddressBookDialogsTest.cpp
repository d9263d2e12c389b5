// The address-book manager and editor offscreen, on a user data folder of the test's own.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/GuiApp.h"

#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/OptionRecords.h"
#include "output/AddressChooser.h"
#include "output/TChooseAddrForm.h"
#include "output/TManageAddrBookForm.h"

#include <QComboBox>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class AddressBookDialogsTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        EnsureGuiApp();
    }
};

TEST_F(AddressBookDialogsTest, TheManagerListsCreatesAndKeepsBooksInTheirFolder)
{
    TManageAddrBookForm manager;
    EXPECT_FALSE(manager.AvailLstBx->isEnabled());
    EXPECT_EQ(manager.AvailLstBx->item(0)->text(), QStringLiteral("(No Address Books available)"));
    EXPECT_FALSE(manager.EditBtn->isEnabled());
    EXPECT_EQ(NewAddressBookName(AddressBookFolder()), u"My Address Book 1.txt");

    ASSERT_TRUE(manager.CreateBook(QStringLiteral("Friends")));
    ASSERT_TRUE(manager.CreateBook(QStringLiteral("Aunts.txt")));
    for (const char *name : {"", "../Outside", "sub/Book", ".hidden", "Friends"})
        EXPECT_FALSE(manager.CreateBook(QString::fromUtf8(name))) << name;
    ASSERT_EQ(manager.Books().size(), 2u);
    EXPECT_EQ(manager.AvailLstBx->item(0)->text(), QStringLiteral("Aunts"));
    EXPECT_EQ(manager.AvailLstBx->currentItem()->text(), QStringLiteral("Aunts")) << "the new one";
    EXPECT_TRUE(manager.EditBtn->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(U(AddressBookFolder()) + "../Outside.txt"));
}

TEST_F(AddressBookDialogsTest, TheEditorNumbersEqualTitlesAndSavesOnOk)
{
    const WideString path = AddressBookFolder() + u"Friends.txt";
    std::filesystem::create_directories(U(AddressBookFolder()));
    ASSERT_TRUE(SaveAddressBook(path, {{u"Home", u"1 Main St"}}));
    TEditAddrBookForm editor(path);
    ASSERT_EQ(editor.AddrLstBx->count(), 1);
    EXPECT_EQ(editor.AddrMemo->toPlainText(), QStringLiteral("1 Main St"));
    editor.Store({u"Home", u"2 Side Rd"}, -1);
    editor.Store({u"home", u"1 MAIN ST"}, -1); // the same address: merged
    EXPECT_EQ(editor.AddrLstBx->count(), 2);
    EXPECT_EQ(editor.AddrLstBx->currentItem()->text(), QStringLiteral("Home"));
    editor.Store({u"Home", u"3 High St"}, -1);
    EXPECT_EQ(editor.AddrLstBx->currentItem()->text(), QStringLiteral("Home (3)"));
    editor.DlgButtons()->Button(dbOK)->click();
    EXPECT_EQ(editor.ModalResult(), mrOk);
    const std::vector<TEnvAddress> saved = LoadAddressBook(path);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1], (TEnvAddress{u"Home (2)", u"2 Side Rd"}));
}

TEST_F(AddressBookDialogsTest, TheAddressDialogRefusesBlanksAndKeepsEmptyLines)
{
    TEditAddrForm form(TEnvAddress{});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("New Address"));
    form.AddrNameEdt->setText(QStringLiteral("Bob"));
    form.AddrMemo->setPlainText(QStringLiteral("1 Main St\n\nSpringfield"));
    EXPECT_EQ(form.Entry(), (TEnvAddress{u"Bob", u"1 Main St\r\n \r\nSpringfield"}));
}

// Choosing from the books: the excluded book is not offered, the last book and the last
// single address come first, the memo shows one address only, and what is confirmed is
// remembered; the chosen addresses are typed one after another with a blank line between.
TEST_F(AddressBookDialogsTest, TheChooserOffersTheLastBookAndAddressAndRemembersTheChoice)
{
    std::filesystem::create_directories(U(AddressBookFolder()));
    const WideString aunts = AddressBookFolder() + u"Aunts.txt";
    const WideString friends = AddressBookFolder() + u"Friends.txt";
    const WideString empty = AddressBookFolder() + u"Empty.txt";
    ASSERT_TRUE(SaveAddressBook(aunts, {{u"Ada", u"Ada Ames\r\n1 Elm St"}}));
    ASSERT_TRUE(SaveAddressBook(
        friends, {{u"Bob", u"Bob Baker\r\n2 Oak Ave"}, {u"Cy", u"Cy Clark\r\n3 Pine Rd"}}));
    ASSERT_TRUE(SaveAddressBook(empty, {}));
    TEnvelopeOptions options;
    options.LastAddrBook = friends;
    options.LastAddr = u"Cy";
    {
        AddressChooser chooser(options, ListAddressBooks(AddressBookFolder()), aunts, false);
        ASSERT_EQ(chooser.Books(), (std::vector<WideString>{empty, friends}));
        EXPECT_EQ(chooser.BookIndex(), 1);
        EXPECT_EQ(chooser.Selected, std::vector<int32_t>{1}) << "the last single address";
        EXPECT_EQ(chooser.ShownAddress(), u"Cy Clark\r\n3 Pine Rd");
        chooser.ChooseBook(0);
        EXPECT_FALSE(chooser.OkEnabled()) << "an empty book";
        chooser.ChooseBook(1);
        chooser.Selected = {0};
        EXPECT_EQ(chooser.Confirm(),
                  (std::vector<TEnvAddress>{{u"Bob", u"Bob Baker\r\n2 Oak Ave"}}));
        EXPECT_EQ(options.LastAddr, u"Bob");
    }
    options.LastAddrBook = aunts;
    AddressChooser several(options, ListAddressBooks(AddressBookFolder()), {}, true);
    EXPECT_EQ(several.Books()[size_t(several.BookIndex())], aunts);
    several.ChooseBook(2);
    several.SelectAll();
    EXPECT_TRUE(several.ShownAddress().empty()) << "two are selected";
    TChooseAddrForm form(several);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Choose Addresses"));
    EXPECT_EQ(form.AddrLstBx->selectedItems().size(), 2);
    const std::vector<TEnvAddress> chosen = several.Confirm();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(options.LastAddrBook, friends);
    EXPECT_EQ(options.LastAddr, u"Bob") << "only a single choice names the address";
    EXPECT_EQ(InsertedAddressesText(chosen),
              u"Bob Baker\r\n2 Oak Ave\r\n\r\nCy Clark\r\n3 Pine Rd\r\n");
}

} // namespace
