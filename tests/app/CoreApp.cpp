#include "CoreApp.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QCoreApplication *application = nullptr;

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

void EnsureCoreApp()
{
    static int argc = 1;
    static char name[] = "tests_app";
    static char *argv[] = {name, nullptr};
    if (application == nullptr)
        application = new QCoreApplication(argc, argv);
}
