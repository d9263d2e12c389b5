// The address-book manager and editor offscreen, on a user data folder of the test's own.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/OptionRecords.h"
#include "output/AddressChooser.h"
#include "output/dialogs/TChooseAddrForm.h"
#include "output/dialogs/TImportCSVForm.h"
#include "output/dialogs/TManageAddrBookForm.h"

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
        // The base class prepares the scratch folders first; the application object must then
        // exist before a test constructs its first widget, because Qt cannot create widgets
        // without one.
        ScratchFolders::SetUp();
        EnsureGuiApp();
    }
};

TEST_F(AddressBookDialogsTest, TheManagerListsCreatesAndKeepsBooksInTheirFolder)
{
    TManageAddrBookForm manager;
    EXPECT_FALSE(manager.AvailLstBx->isEnabled());
    // With no books the list still holds one row, this placeholder, so the row count does not tell
    // how many books there are; Books() is used for that below.
    EXPECT_EQ(manager.AvailLstBx->item(0)->text(), QStringLiteral("(No Address Books available)"));
    EXPECT_FALSE(manager.EditBtn->isEnabled());
    EXPECT_EQ(NewAddressBookName(AddressBookFolder()), u"My Address Book 1.txt");

    // A name works with or without the extension: "Friends" becomes a book, and "Aunts.txt" is
    // listed as "Aunts".
    ASSERT_TRUE(manager.CreateBook(QStringLiteral("Friends")));
    ASSERT_TRUE(manager.CreateBook(QStringLiteral("Aunts.txt")));
    // Refused are an empty name, names that lead out of the folder or into a subfolder, a name
    // with a leading dot, and one already taken. The size check after the loop shows that none of
    // them added a book.
    for (const char *name : {"", "../Outside", "sub/Book", ".hidden", "Friends"})
        EXPECT_FALSE(manager.CreateBook(QString::fromUtf8(name))) << name;
    ASSERT_EQ(manager.Books().size(), 2u);
    // Aunts was created second but stands first, so the list is ordered by name and the selection
    // has to follow the new book to its sorted row.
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
    // With -1 the entry is offered as a new one. The title Home is taken by another address, so
    // this one becomes "Home (2)".
    editor.Store({u"Home", u"2 Side Rd"}, -1);
    editor.Store({u"home", u"1 MAIN ST"}, -1); // the same address: merged
    EXPECT_EQ(editor.AddrLstBx->count(), 2);
    // After a merge the selection goes to the entry that was already there, under its own
    // spelling, and not to a new row.
    EXPECT_EQ(editor.AddrLstBx->currentItem()->text(), QStringLiteral("Home"));
    editor.Store({u"Home", u"3 High St"}, -1);
    EXPECT_EQ(editor.AddrLstBx->currentItem()->text(), QStringLiteral("Home (3)"));
    // The click runs its handler before it returns, so the result and the file can be checked at
    // once without showing the dialog. Reading the book back proves that OK wrote all three
    // entries and the numbered titles.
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
    // The memo's line breaks come back as CR LF and the empty line as a single space. A truly
    // empty line separates entries in a book file, so storing one would split this address in two.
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
        // Aunts is the excluded book and false asks for a single choice. The remaining books are
        // sorted by name, which puts Friends, the last book used, at index 1; within it Cy is
        // entry 1.
        AddressChooser chooser(options, ListAddressBooks(AddressBookFolder()), aunts, false);
        ASSERT_EQ(chooser.Books(), (std::vector<WideString>{empty, friends}));
        EXPECT_EQ(chooser.BookIndex(), 1);
        EXPECT_EQ(chooser.Selected, std::vector<int32_t>{1}) << "the last single address";
        EXPECT_EQ(chooser.ShownAddress(), u"Cy Clark\r\n3 Pine Rd");
        chooser.ChooseBook(0);
        EXPECT_FALSE(chooser.OkEnabled()) << "an empty book";
        chooser.ChooseBook(1);
        chooser.Selected = {0};
        // Confirm both returns the chosen addresses and writes the choice into the options passed
        // to the constructor, so those options must outlive the chooser.
        EXPECT_EQ(chooser.Confirm(),
                  (std::vector<TEnvAddress>{{u"Bob", u"Bob Baker\r\n2 Oak Ave"}}));
        EXPECT_EQ(options.LastAddr, u"Bob");
    }
    options.LastAddrBook = aunts;
    // Nothing is excluded this time and several addresses may be chosen. The order is now Aunts,
    // Empty, Friends, so index 2 below is Friends.
    AddressChooser several(options, ListAddressBooks(AddressBookFolder()), {}, true);
    EXPECT_EQ(several.Books()[size_t(several.BookIndex())], aunts);
    several.ChooseBook(2);
    several.SelectAll();
    EXPECT_TRUE(several.ShownAddress().empty()) << "two are selected";
    // The form works on the chooser it is given and shows the selection already made there, hence
    // two selected rows without a click.
    TChooseAddrForm form(several);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Choose Addresses"));
    EXPECT_EQ(form.AddrLstBx->selectedItems().size(), 2);
    const std::vector<TEnvAddress> chosen = several.Confirm();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(options.LastAddrBook, friends);
    // Still Bob from the first chooser: confirming two addresses updates the book but leaves the
    // remembered address alone.
    EXPECT_EQ(options.LastAddr, u"Bob") << "only a single choice names the address";
    EXPECT_EQ(InsertedAddressesText(chosen),
              u"Bob Baker\r\n2 Oak Ave\r\n\r\nCy Clark\r\n3 Pine Rd\r\n");
}

TEST_F(AddressBookDialogsTest, TheCsvOrderBoxFindsTheRowAndPlaceUnderThePointer)
{
    const struct
    {
        int32_t y;
        int32_t row;
    } rows[] = {{10, 0}, {29, 1}, {-40, 0}, {115, 5}, {500, 5}};
    // A pointer outside the rows is held to the nearest one: -40 gives row 0, and 500 gives row 5
    // although 500 / 20 is 25.
    for (const auto &r : rows)
        EXPECT_EQ(CsvOrderRowAt(r.y, 16), r.row) << r.y; // rows 20 pixels apart
    const std::vector<int32_t> middles = {20, 60, 100};
    // The place is the number of box middles left of the pointer: 50 has passed only 20, so it is
    // 1. Past the last middle the place equals the box count, meaning after all boxes.
    EXPECT_EQ(CsvOrderPlaceAt(middles, 5), 0u);
    EXPECT_EQ(CsvOrderPlaceAt(middles, 50), 1u);
    EXPECT_EQ(CsvOrderPlaceAt(middles, 200), 3u);
}

// The CSV dialog: checked columns make the address lines of the sample, and a column
// dropped beside another in the order box joins its line.
TEST_F(AddressBookDialogsTest, TheCsvDialogChoosesColumnsAndTheirLines)
{
    TCsvImport import;
    ASSERT_TRUE(import.Load(u"Name,Street,City\r\nAnn Able,1 Elm St,Springfield\r\n"));
    // The form changes this import directly, so the checks below read the result from import after
    // acting on the widgets; it must outlive the form.
    TImportCSVForm form(import);
    ASSERT_EQ(form.ValNameLstBx->count(), 3);
    for (int row = 0; row < 3; ++row)
        form.ValNameLstBx->item(row)->setCheckState(Qt::Checked);
    // One digit for each chosen column, giving the address line it goes on: 0, 1 and 2 put the
    // three columns on three lines.
    EXPECT_EQ(import.Digits(), "012");
    EXPECT_EQ(form.SampleMemo->toPlainText(), QStringLiteral("Ann Able\n1 Elm St\nSpringfield"));
    const QRect street = form.PaintBx->BoxOf(1);
    // Drops City 4 pixels right of Street's box at its mid height. It therefore lands on Street's
    // line, and its digit falls from 2 to 1.
    form.PaintBx->DropAt(2, QPoint(street.right() + 4, street.center().y()));
    EXPECT_EQ(import.Digits(), "011");
    EXPECT_EQ(form.SampleMemo->toPlainText(), QStringLiteral("Ann Able\n1 Elm St Springfield"));
    form.ValNameLstBx->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(import.Chosen(), (std::vector<WideString>{u"Name", u"City"}));

    // A file of one line is no CSV to import: said, nothing imported, no dialog.
    std::vector<AnsiString> messages;
    AnsweringMessageBox boxes([&](TMessageBoxModel &box) -> std::optional<int32_t> {
        messages.push_back(box.Text());
        return 1;
    });
    const std::string path = root_ + "/one.csv";
    WriteFile(path, "Name,Street\r\n");
    TEnvelopeOptions options;
    EXPECT_FALSE(ImportAddressesFromCSV(W(path), options).has_value());
    ASSERT_EQ(messages.size(), 1u);
    // The quote directly before the name shows that the message gives the bare file name and not
    // its path.
    EXPECT_NE(messages[0].find("\"one.csv\" because it is not a valid CSV file"), std::string::npos)
        << messages[0];
}

// After an envelope for one addressee only an address that no book holds (compared
// without case) is offered; No leaves the books as they were.
TEST_F(AddressBookDialogsTest, OnlyAnAddressNoBookHoldsIsOfferedForABook)
{
    std::filesystem::create_directories(U(AddressBookFolder()));
    const WideString friends = AddressBookFolder() + u"Friends.txt";
    ASSERT_TRUE(SaveAddressBook(friends, {{u"Bob", u"Bob Baker\r\n2 Oak Ave"}}));
    std::vector<AnsiString> messages;
    AnsweringMessageBox boxes([&](TMessageBoxModel &box) -> std::optional<int32_t> {
        messages.push_back(box.Text());
        return mrNo;
    });
    // The same address as Bob's apart from case, so no question may appear; the handler would have
    // recorded it.
    OfferToAddAddress(u"BOB BAKER\r\n2 oak ave");
    EXPECT_TRUE(messages.empty());
    OfferToAddAddress(u"Cy Clark\r\n3 Pine Rd");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Cy Clark"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("absent from your Quillmar Address Book(s)"), std::string::npos);
    EXPECT_EQ(LoadAddressBook(friends).size(), 1u);

    // Passing a list of books gives the form a box to pick the target from. The box shows names
    // without extension, while ChosenBook returns the full path.
    TEditAddrForm form({u"Cy Clark", u"Cy Clark\r\n3 Pine Rd"}, nullptr, {friends});
    ASSERT_NE(form.BookCmbBx, nullptr);
    EXPECT_EQ(form.BookCmbBx->currentText(), QStringLiteral("Friends"));
    EXPECT_EQ(form.ChosenBook(), friends);
}

} // namespace
