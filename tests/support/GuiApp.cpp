#include "tests/support/GuiApp.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

QGuiApplication *application = nullptr;

// Closes the application after the last test, while Qt's own statics still exist.
class ApplicationEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        delete application;
        application = nullptr;
    }
};

[[maybe_unused]] const auto *environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

void EnsureGuiApp()
{
    static int argc = 1;
    static char name[] = "tests";
    static char *argv[] = {name, nullptr};
    if (application == nullptr)
        application = new QGuiApplication(argc, argv);
}
