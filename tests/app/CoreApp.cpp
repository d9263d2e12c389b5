/*
 * Creates the process's one QApplication on the first call to EnsureCoreApp and deletes it in the
 * TearDown of a GoogleTest global environment, before static destruction begins.
 */
#include "CoreApp.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QApplication *application = nullptr;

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
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "tests_app";
    static char *argv[] = {name, nullptr};
    if (application == nullptr)
        application = new QApplication(argc, argv);
}
