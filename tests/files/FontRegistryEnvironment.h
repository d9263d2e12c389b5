#pragma once
// The font registry needs the application's fonts; made on first use, closed after the
// last test while Qt's own statics still exist.
#include "foundation/UtilsStartUp.h"
#include "support/HeadlessApplication.h"
#include "tests/support/GuiApp.h"

#include <gtest/gtest.h>

class FontRegistryEnvironment : public ::testing::Environment
{
public:
    static void Ensure()
    {
        if (started)
            return;
        EnsureGuiApp();
        UtilsStartUp();
        started = true;
    }
    void TearDown() override
    {
        if (!started)
            return;
        UtilsShutDown();
        CloseHeadlessApplication();
        started = false;
    }

private:
    inline static bool started = false;
};
