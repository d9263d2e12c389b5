#include "PageLayoutFixture.h"

#include "layout/TBox.h"
#include "tests/support/MemoryBallast.h"

namespace {

using BoxPoolTest = PageLayoutTest;

// Released boxes are kept for reuse until the program's allocated total passes 1 GiB;
// beyond it they are freed, and kept again once the total falls.
TEST_F(BoxPoolTest, KeepsReleasedBoxesOnlyBelowTheMemoryLimit)
{
    MakeDocument();
    FreeBoxPools();
    for (TBoxKind kind : {bkBox, bkPage}) {
        SCOPED_TRACE(int(kind));
        auto ballast = std::make_unique<MemoryBallast>();
        ReleaseBox(NewBox(nullptr, kind, *doc));
        EXPECT_EQ(PooledBoxCount(kind), 0u);
        ballast.reset();
        ReleaseBox(NewBox(nullptr, kind, *doc));
        EXPECT_EQ(PooledBoxCount(kind), 1u);
    }
    FreeBoxPools();
}

} // namespace
