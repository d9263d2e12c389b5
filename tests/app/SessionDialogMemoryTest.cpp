// What the dialogs remember belongs to the running session: the page a dialog was left on
// comes back at its next opening in the session, and a new session starts afresh.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "dialogs/page/TPageFormatForm.h"
#include "document/TPageSetup.h"
#include "foundation/ModalResult.h"

#include <QTabWidget>

namespace {

constexpr int kFirstPage = 0;
constexpr int kLastPage = 2;

class SessionDialogMemoryTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }
    void RestartSession()
    {
        SessionFixture::TearDown();
        StartSession(dialogs_);
    }

    // The page the Page Settings dialog opens on; with leaveOn, the page OK closes it on.
    int OpenPageSettings(std::optional<int> leaveOn)
    {
        TDoc &doc = OpenRtf(dialogs_, "pages.rtf", "Text");
        TPageSetup setup{};
        SetDefaultPageSetup(setup);
        TPageFormatForm form(doc, setup);
        const int opened = form.PgCtrl->currentIndex();
        if (leaveOn) {
            form.PgCtrl->setCurrentIndex(*leaveOn);
            form.OKClick();
            EXPECT_EQ(form.ModalResult(), mrOk);
        }
        return opened;
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(SessionDialogMemoryTest, ThePageADialogWasLeftOnReturnsWithinItsSessionOnly)
{
    EXPECT_EQ(OpenPageSettings(kLastPage), kFirstPage);
    EXPECT_EQ(OpenPageSettings(std::nullopt), kLastPage) << "the second opening";

    RestartSession();
    EXPECT_EQ(OpenPageSettings(std::nullopt), kFirstPage) << "a new session";
}

} // namespace
