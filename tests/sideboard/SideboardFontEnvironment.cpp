#include "tests/files/FontRegistryEnvironment.h"

namespace {

// The gallery and preview tests load documents and measure labels; the registry closes
// after the last test.
[[maybe_unused]] const auto *fontEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

} // namespace
