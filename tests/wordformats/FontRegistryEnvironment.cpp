#include "tests/files/FontRegistryEnvironment.h"

namespace {

[[maybe_unused]] const auto *fontEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

} // namespace
