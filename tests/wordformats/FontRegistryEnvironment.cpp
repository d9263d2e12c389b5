// ODT styles name faces: the readers' tests run with the font registry.
#include "tests/files/FontRegistryEnvironment.h"

namespace {

[[maybe_unused]] const auto *fontEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

} // namespace
