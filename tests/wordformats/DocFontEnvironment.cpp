#include "tests/files/FontRegistryEnvironment.h"

namespace {

// The DOC reader's tests register fonts; the registry closes after the last test.
[[maybe_unused]] const auto *fontEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

} // namespace
