// Encrypted documents in the running program: a ".cod" written by "qmrtool convert" (the
// fixture, password "correct horse") opens with its password typed into the opening
// dialog, and a wrong one typed there opens nothing.
#include "tests/app/SessionFixture.h"
#include "tests/support/WhenShown.h"

#include "files/EncryptionPasswords.h"
#include "forms/TDlgButtons.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/TEncPswdForOpeningForm.h"
#include "services/dialogs/TEncPswdForSavingForm.h"

#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(QM_TEST_DATA_DIR) / "encrypted" / "hidden-words.cod";

class EncryptedDocumentPasswordTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs);
        GetOptionsHolder().LoadSave.ReuseEncPass = 0;
        RememberOpeningPassword({});
        dialogs.open = W(kFixture.string());
    }
    void TearDown() override
    {
        RememberOpeningPassword({});
        RememberSavingPassword({});
        GetOptionsHolder().LoadSave.ReuseEncPass = 0;
        SessionFixture::TearDown();
    }

    // Opens the fixture typing password into the dialog; how many documents it added.
    int32_t OpenTyping(const char *password)
    {
        WhenShown<TEncPswdForOpeningForm>([password](TEncPswdForOpeningForm &form) {
            QTest::keyClicks(form.Edt, QString::fromUtf8(password));
            form.DlgButtons()->Button(dbOK)->click();
        });
        const int32_t before = Dispatcher().DocumentCount();
        ExecuteCommand(kCmdOpenDocument);
        return Dispatcher().DocumentCount() - before;
    }

    ScriptedFileDialogs dialogs;
};

TEST_F(EncryptedDocumentPasswordTest, OpensWithThePasswordTypedIntoTheDialog)
{
    ASSERT_EQ(OpenTyping("correct horse"), 1);
    const TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    EXPECT_EQ(FirstParagraphText(doc), "Hidden words");
}

TEST_F(EncryptedDocumentPasswordTest, WrongPasswordOpensNothing)
{
    answer = mrNo; // "Incorrect password. ... try ... another password?"
    EXPECT_EQ(OpenTyping("Correct horse"), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Incorrect password"), AnsiString::npos);
}

TEST_F(EncryptedDocumentPasswordTest, NewPasswordReachesTheDocumentEnciphered)
{
    TDoc &doc = OpenRtf(dialogs, "plain.rtf", "Plain");
    WhenShown<TEncPswdForSavingForm>([](TEncPswdForSavingForm &form) {
        form.Edt->setText(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                            "e 2024"));
        form.Edt2->setText(form.Edt->text());
        form.DlgButtons()->Button(dbOK)->click();
    });
    ASSERT_TRUE(GetFileCommandHost().AskPasswordForSaving(doc));
    EXPECT_EQ(RevealDocumentPassword(doc)->View(), "Gr\xC3\xBC\xC3\x9F"
                                                   "e 2024");
}

} // namespace
