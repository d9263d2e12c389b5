#pragma once
// The common ground of paragraph tests: a fake document and a fake line layout, and
// paragraphs made from the buffer notation of ParTextNotation.h.
#include "FakeLineLayout.h"
#include "FakeParOwner.h"
#include "ParTextNotation.h"

#include <gtest/gtest.h>

class ParTestFixture : public ::testing::Test
{
protected:
    TPar &Par(const std::string &notation)
    {
        TPar &par = owner.AddPar();
        AppendNotation(par, notation);
        return par;
    }

    FakeLineLayout layout; // outlives the paragraphs, which return their lines to it
    FakeParOwner owner;
};
