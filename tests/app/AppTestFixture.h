#pragma once
// The program-wide state the main window's tests share: a fake clock, fresh pending and
// run flags, a command manager, and documents on fake document services.
#include "app/core/ActivityClock.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "tests/document/FakeDocumentServices.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// QString in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class AppTestFixture : public ::testing::Test
{
protected:
    AppTestFixture()
    {
        SetTickSource([this] { return now; });
        NoteActivity();
        MainPendingFlags() = {};
        ProgramRunFlags() = {};
        CreateCommandManager();
    }
    ~AppTestFixture() override
    {
        docs.clear();
        FreeCommandManager();
        SetTickSource({});
    }

    void Advance(int32_t ms) { now += ms; }

    TDoc &NewDoc()
    {
        docs.push_back(NewDocumentWithoutWindow());
        return *docs.back();
    }

    std::vector<TDoc *> DocPointers() const
    {
        std::vector<TDoc *> pointers;
        for (const auto &doc : docs)
            pointers.push_back(doc.get());
        return pointers;
    }

    int32_t now = 5000000;
    FakeDocumentHost host;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    std::vector<std::unique_ptr<TDoc>> docs; // destroyed before the services
};
