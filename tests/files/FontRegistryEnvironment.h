#pragma once
// The font registry needs the application's fonts; made on first use, closed after the
// last test while Qt's own statics still exist.
#include "foundation/UtilsStartUp.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

class FontRegistryEnvironment : public ::testing::Environment
{
public:
    static void Ensure()
    {
        static int argc = 1;
        static char name[] = "tests_files";
        static char *argv[] = {name, nullptr};
        if (application != nullptr)
            return;
        application = new QGuiApplication(argc, argv);
        UtilsStartUp();
    }
    void TearDown() override
    {
        if (application == nullptr)
            return;
        UtilsShutDown();
        delete application;
        application = nullptr;
    }

private:
    inline static QGuiApplication *application = nullptr;
};
