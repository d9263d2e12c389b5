// The address chooser of the composed program opens the address-book manager, and lists the
// books as the manager left them.
#include "tests/app/ComposedProgram.h"
#include "tests/support/WhenModalShown.h"

#include "app/core/CommandIds.h"
#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionRecords.h"
#include "output/AddressBooks.h"
#include "output/AddressChooser.h"
#include "output/dialogs/TChooseAddrForm.h"
#include "output/dialogs/TManageAddrBookForm.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class AddressChooserManagerTest : public ComposedProgram
{
};

// The handlers nest: the chooser's is set before the command that opens the chooser, and the
// manager's before the click that opens the manager, because each dialog is modal and holds up the
// code that opened it.
TEST_F(AddressChooserManagerTest, TheChooserOpensTheManagerAndListsItsNewBook)
{
    std::filesystem::create_directories(U(AddressBookFolder()));
    ASSERT_TRUE(SaveAddressBook(AddressBookFolder() + u"Friends.txt", {{u"Home", u"1 Main St"}}));
    TDocDispatcher &dispatcher = GetDocDispatcher();
    ASSERT_TRUE(dispatcher.NewDocument({}, dfRtf, false));
    // Set inside the handlers and checked at the end; otherwise a dialog that never opened would
    // skip its expectations unnoticed.
    bool managerSeen = false;
    bool chooserSeen = false;
    WhenModalShown<TChooseAddrForm>([&](TChooseAddrForm &chooser) {
        chooserSeen = true;
        EXPECT_FALSE(chooser.EditMailListBtn->isHidden());
        WhenModalAppears<TManageAddrBookForm>([&](TManageAddrBookForm &manager) {
            managerSeen = true;
            EXPECT_TRUE(AddressBookManagerOpen());
            EXPECT_TRUE(manager.CreateBook(QStringLiteral("Work")));
            // A chooser opened from the manager's side offers no second manager.
            TEnvelopeOptions options;
            // The last argument, true, is what hides the manager button in the nested chooser.
            AddressChooser inner(options, {}, {}, true);
            TChooseAddrForm nested(inner);
            EXPECT_TRUE(nested.EditMailListBtn->isHidden());
            // Ends the manager's modal run so that the click below can return. Cancelling does not
            // take back the new book, as the count of 2 shows.
            manager.SetModalResult(mrCancel);
        });
        chooser.EditMailListBtn->click();
        EXPECT_FALSE(AddressBookManagerOpen());
        // An assertion, since the next line reads item 1. It leaves only this handler, not the
        // test.
        ASSERT_EQ(chooser.BookCmbBx->count(), 2);
        EXPECT_EQ(chooser.BookCmbBx->itemText(1), QStringLiteral("Work"));
        EXPECT_EQ(chooser.BookCmbBx->currentText(), QStringLiteral("Friends"))
            << "the book chosen stays chosen";
        PressOk(chooser);
    });
    ExecuteCommand(kCmdInsertAddresses);
    EXPECT_TRUE(chooserSeen);
    EXPECT_TRUE(managerSeen);
    ASSERT_EQ(dispatcher.DocumentCount(), 1);
    const TPar &first = *dispatcher.Document(0)->ParagraphAt(0);
    std::string text;
    // Stops one short of the length to leave out the paragraph's closing character: the nine
    // characters of "1 Main St" come from a length of 10. The narrowing to char is enough for this
    // plain ASCII address.
    for (int32_t i = 0; i + 1 < first.Length(); ++i)
        text += static_cast<char>(first.CharAt(i));
    EXPECT_EQ(text, "1 Main St");
}

} // namespace
