// The "Specify Password" dialogs: the rules that refuse a password, what each dialog
// remembers for the rest of the run, and the edits as a user types into them.
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"
#include "tests/support/WhenShown.h"

#include "files/EncryptionPasswords.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/TEncPswdForOpeningForm.h"
#include "services/dialogs/TEncPswdForSavingForm.h"
#include "services/files/PasswordReuseFlags.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Tests the rules that accept or refuse a password, what is remembered from one dialog to the
// next, and the two dialogs themselves. Reuse flags sit in the program-wide options and the
// remembered passwords outside the fixture too, so both are cleared before and after each test. A
// check returns a message with the entries to clear and to focus; accepting sets or clears a reuse
// flag. Tests that ask for a password register their handler first, since asking runs the dialog
// until it is closed. Message boxes are answered with OK and their texts collected.
class PasswordDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        Forget();
    }
    void TearDown() override { Forget(); }
    // Flags and passwords are stored separately, so clearing only the flags would leave a password
    // behind for the next test.
    static void Forget()
    {
        GetOptionsHolder().LoadSave.ReuseEncPass = 0;
        RememberOpeningPassword({});
        RememberSavingPassword({});
    }

    // Declared before boxes, whose lambda writes to it, so it is created earlier and destroyed
    // later.
    std::vector<AnsiString> messages;
    AnsweringMessageBox boxes{[this](TMessageBoxModel &box) {
        messages.push_back(box.Text());
        return std::optional<int32_t>(mrOk);
    }};
};

// The fields after message are compared only when the password is refused.
struct SavingCase
{
    const char16_t *password;
    const char16_t *confirmation;
    const char *message; // empty: accepted
    uint8_t kind;
    bool clearsFirst;
    bool clearsSecond;
    PasswordEntry focus;
};

TEST_F(PasswordDialogsTest, SavingRulesRefuseInTheirOrder)
{
    // Must outlive the table, which keeps only pointers into this string.
    const std::u16string longest(kMaxPasswordLength, u'x');
    // The first rule broken wins. An empty password is reported as blank even if the confirmation
    // is filled, and seven characters are too short even if both entries match. Comparison is
    // exact: a capital letter or a trailing space is a mismatch.
    const SavingCase cases[] = {
        {u"", u"", "This value cannot be blank.", mtInformation, false, true, PasswordEntry::First},
        {u"", u"abcdefgh", "This value cannot be blank.", mtInformation, false, true,
         PasswordEntry::First},
        {u"abcdefg", u"abcdefg", "The password cannot be shorter than 8 characters.", mtInformation,
         true, true, PasswordEntry::First},
        {u"abcdefgh", u"", "Please reenter password.", mtInformation, false, false,
         PasswordEntry::Second},
        {u"Abcdefgh", u"abcdefgh", "Both password entries must match.", mtWarning, true, true,
         PasswordEntry::First},
        {u"abcdefgh", u"abcdefgh ", "Both password entries must match.", mtWarning, true, true,
         PasswordEntry::First},
        {u"abcdefgh", u"abcdefgh", "", mtInformation, false, false, PasswordEntry::First},
        {longest.c_str(), longest.c_str(), "", mtInformation, false, false, PasswordEntry::First},
    };
    const SavingPasswordModel model;
    for (const SavingCase &c : cases) {
        // Shows the code of the confirmation's first character, which is 0 when it is empty.
        SCOPED_TRACE(std::string(c.message) + " for " + std::to_string(c.confirmation[0]));
        const PasswordEntryCheck check = model.Check(c.password, c.confirmation);
        EXPECT_EQ(check.Message, c.message);
        EXPECT_EQ(check.Accepted(), *c.message == '\0');
        if (check.Accepted())
            continue;
        EXPECT_EQ(check.Kind, c.kind);
        EXPECT_EQ(check.ClearFirst, c.clearsFirst);
        EXPECT_EQ(check.ClearSecond, c.clearsSecond);
        EXPECT_EQ(check.Focus, c.focus);
    }
    // Opening has no minimum of eight: one character is enough, and only the blank entry is
    // refused.
    EXPECT_FALSE(OpeningPasswordModel().Check(u"").Accepted());
    EXPECT_TRUE(OpeningPasswordModel().Check(u"a").Accepted());
}

TEST_F(PasswordDialogsTest, SuggestedSavingPasswordPrefillsTheNextDialogUntilUnticked)
{
    // The literal is split because a hex escape takes in each hex digit that follows, and the c of
    // "cret" would be read as one.
    SavingPasswordModel().Accept("s\xC3\xA9"
                                 "cret-one",
                                 true);
    EXPECT_TRUE(PasswordReuseFlag(kSuggestSavingPassword));
    EXPECT_FALSE(PasswordReuseFlag(kReuseOpeningPassword));
    // Kept enciphered, never in the clear.
    EXPECT_EQ(RememberedSavingPassword().find("cret-one"), AnsiString::npos);
    {
        TEncPswdForSavingForm next;
        EXPECT_TRUE(next.MemChkBx->isChecked());
        EXPECT_EQ(next.Edt->text(), QString::fromUtf8("s\xC3\xA9"
                                                      "cret-one"));
        // The confirmation is filled in as well, so the suggested password can be accepted without
        // retyping.
        EXPECT_EQ(next.Edt2->text(), next.Edt->text());
    }
    // Unticking clears the flag, and neither the old nor the new password is suggested afterwards.
    SavingPasswordModel().Accept("other-password", false);
    EXPECT_FALSE(PasswordReuseFlag(kSuggestSavingPassword));
    TEncPswdForSavingForm after;
    EXPECT_FALSE(after.MemChkBx->isChecked());
    EXPECT_TRUE(after.Edt->text().isEmpty());
    EXPECT_TRUE(after.Edt2->text().isEmpty());
}

TEST_F(PasswordDialogsTest, UntickingTheOpeningBoxForgetsTheRememberedPassword)
{
    // Accept sets only the flag here; the password is remembered by the separate call below, in
    // enciphered form.
    OpeningPasswordModel().Accept(true);
    EXPECT_TRUE(PasswordReuseFlag(kReuseOpeningPassword));
    RememberOpeningPassword(GetEncryptionManager().EncryptString("remembered"));
    EXPECT_TRUE(TEncPswdForOpeningForm().MemChkBx->isChecked());

    // Accepting with the box unticked erases the password itself and not just the flag.
    OpeningPasswordModel().Accept(false);
    EXPECT_FALSE(PasswordReuseFlag(kReuseOpeningPassword));
    EXPECT_TRUE(RememberedOpeningPassword().empty());
    EXPECT_FALSE(TEncPswdForOpeningForm().MemChkBx->isChecked());
}

TEST_F(PasswordDialogsTest, EditsTakeSixtyFourMaskedCharactersAndTheEyeRevealsBoth)
{
    TEncPswdForSavingForm saving;
    TEncPswdForOpeningForm opening;
    saving.show();
    for (QLineEdit *edit : {saving.Edt, saving.Edt2, opening.Edt}) {
        // Types one character more than allowed; the 65th must be dropped.
        QTest::keyClicks(edit, QString(kMaxPasswordLength + 1, u'k'));
        EXPECT_EQ(edit->text(), QString(kMaxPasswordLength, u'k'));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->displayText(), QString(kMaxPasswordLength, u'*'));
    }
    // One button switches both entries, and a second click masks them again.
    saving.ShowBtn->click();
    EXPECT_EQ(saving.Edt->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(saving.Edt2->echoMode(), QLineEdit::Normal);
    saving.ShowBtn->click();
    EXPECT_EQ(saving.Edt->echoMode(), QLineEdit::Password);
    EXPECT_EQ(saving.Edt2->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordDialogsTest, RefusedOkKeepsTheDialogOpenWithTheEntriesCleared)
{
    WhenShown<TEncPswdForSavingForm>([this](TEncPswdForSavingForm &form) {
        form.Edt->setText("Password1");
        form.Edt2->setText("password1");
        form.DlgButtons()->Button(dbOK)->click();
        // Lets pending events run, so a close that had been queued would have happened before the
        // dialog is found visible.
        QCoreApplication::processEvents();
        EXPECT_EQ(messages, std::vector<AnsiString>{"Both password entries must match."});
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.Edt->text().isEmpty());
        EXPECT_TRUE(form.Edt2->text().isEmpty());
        // The same dialog takes a second attempt. Without it the dialog would stay open and the
        // call below would not return.
        form.Edt->setText("Password1");
        form.Edt2->setText("Password1");
        form.DlgButtons()->Button(dbOK)->click();
    });
    AnsiString password;
    ASSERT_TRUE(AskPasswordForSaving(password));
    EXPECT_EQ(password, "Password1");
    EXPECT_FALSE(PasswordReuseFlag(kSuggestSavingPassword));
}

TEST_F(PasswordDialogsTest, CancelGivesNoPasswordAndChangesNothing)
{
    GetOptionsHolder().LoadSave.ReuseEncPass = kReuseOpeningPassword | kSuggestSavingPassword;
    RememberOpeningPassword(GetEncryptionManager().EncryptString("kept"));
    WhenShown<TEncPswdForOpeningForm>([](TEncPswdForOpeningForm &form) {
        form.Edt->setText("typed");
        // On OK this would forget the password kept above; Cancel must ignore it along with the
        // typed text.
        form.MemChkBx->setChecked(false);
        form.DlgButtons()->Button(dbCancel)->click();
    });
    AnsiString password;
    EXPECT_FALSE(AskPasswordForOpening(password));
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(GetOptionsHolder().LoadSave.ReuseEncPass,
              kReuseOpeningPassword | kSuggestSavingPassword);
    EXPECT_FALSE(RememberedOpeningPassword().empty());
}

} // namespace
