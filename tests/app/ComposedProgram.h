#pragma once
// The program composed as it starts, without its message loop, in scratch folders: tests
// drive it through its own services, commands and windows.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/GuiApp.h"

#include "app/instance/CommandLine.h"
#include "app/wiring/ProgramComposition.h"
#include "app/wiring/ProgramMain.h"

#include <memory>

class ComposedProgram : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        EnsureGuiApp();
        routines_ = BuildProgramRoutines({u"quillmar"});
        routines_.RunStartUp();
        ASSERT_TRUE(BecomeInstance(nullptr));
        composition_ = std::make_unique<ProgramComposition>(std::nullopt);
    }
    void TearDown() override
    {
        composition_.reset();
        routines_.RunCleanUp();
        SetProgramCommandLine({});
        ScratchFolders::TearDown();
    }

    std::unique_ptr<ProgramComposition> composition_;

private:
    StartUpRoutines routines_;
};
