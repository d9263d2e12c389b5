#include "tests/support/GuiApp.h"

#include "support/HeadlessApplication.h"

#include <gtest/gtest.h>

namespace {

// Closes the application after the last test, while Qt's own statics still exist.
class ApplicationEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { CloseHeadlessApplication(); }
};

[[maybe_unused]] const auto *environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

QApplication &EnsureGuiApp()
{
    return EnsureHeadlessApplication();
}
