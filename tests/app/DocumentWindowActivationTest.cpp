// A document window brought to the front of the document area: restored from a
// minimised state, maximised when the window it replaces was, and announced.
#include "app/shell/DocumentWindowActivation.h"
#include "document/TDoc.h"
#include "tests/document/FakeDocumentServices.h"
#include "tests/support/GuiApp.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

class DocumentWindowActivationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }

    void SetUp() override
    {
        area_.resize(800, 600);
        area_.show();
        first_ = area_.addSubWindow(new QWidget);
        second_ = area_.addSubWindow(new QWidget);
        first_->show();
        second_->show();
    }

    void Activate(QMdiSubWindow &window)
    {
        ActivateDocumentSubWindow(area_, window, *doc_,
                                  [this](int32_t event) { events_.push_back(event); });
    }

    FakeDocumentHost host_;
    FakeDocumentLayout layout_;
    FakeDocumentEditing editing_;
    std::unique_ptr<TDoc> doc_ = NewDocumentWithoutWindow();
    QMdiArea area_;
    QMdiSubWindow *first_ = nullptr;
    QMdiSubWindow *second_ = nullptr;
    std::vector<int32_t> events_;
};

TEST_F(DocumentWindowActivationTest, StatesOfTheWindowBeforeAndTheWindowBroughtForward)
{
    struct Row
    {
        const char *what;
        Qt::WindowStates before;    // of the active window
        Qt::WindowStates activated; // of the window brought forward, before
        bool maximised;             // the window brought forward afterwards
        bool restored;              // no longer minimised
    };
    const Row rows[] = {
        {"normal after normal", Qt::WindowNoState, Qt::WindowNoState, false, true},
        {"maximised look carries over", Qt::WindowMaximized, Qt::WindowNoState, true, true},
        {"a minimised window is restored", Qt::WindowNoState, Qt::WindowMinimized, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        events_.clear();
        second_->setWindowState(Qt::WindowNoState);
        first_->setWindowState(Qt::WindowNoState);
        second_->setWindowState(row.activated); // a minimised window becomes the active one
        area_.setActiveSubWindow(first_);
        first_->setWindowState(row.before);
        ASSERT_EQ(area_.activeSubWindow(), first_);
        const bool shown = doc_->StateFlag(sfShown);
        Activate(*second_);
        EXPECT_EQ(doc_->StateFlag(sfShown), shown) << "pushed off only while it grows";
        EXPECT_EQ(area_.activeSubWindow(), second_);
        EXPECT_EQ(second_->isMaximized(), row.maximised);
        EXPECT_EQ(!second_->isMinimized(), row.restored);
        EXPECT_EQ(events_, std::vector<int32_t>{evDocumentWindowActivation});
    }
    // The active window itself: no event.
    events_.clear();
    Activate(*second_);
    EXPECT_TRUE(events_.empty());
}

} // namespace
