#include "tests/files/FontRegistryEnvironment.h"

namespace {

// The dialogs measure and paint samples in real fonts; the registry closes after the
// last test.
[[maybe_unused]] const auto *fontEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

} // namespace
