#include "GuiAppFixture.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::unique_ptr<QGuiApplication> &App()
{
    static std::unique_ptr<QGuiApplication> app;
    return app;
}

// The application goes when the tests are done: left to the exit-time destructors it
// would outlive Qt's own state, and never destroyed it would leak the font database.
class GuiAppEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { App().reset(); }
};

const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

} // namespace

void EnsureGuiApp()
{
    static int argc = 1;
    static char name[] = "tests_platform";
    static char *argv[] = {name, nullptr};
    if (!App())
        App() = std::make_unique<QGuiApplication>(argc, argv);
}

std::string ReadFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
