#pragma once
// The desktop's light or dark preference, as the freedesktop settings portal tells it
// (org.freedesktop.appearance color-scheme).
#include <optional>

namespace platform {

// Whether the desktop asks for dark application colours; nothing when the portal does not
// answer (the desktop then has no light and dark modes for us).
std::optional<bool> DesktopPrefersDarkColors();

} // namespace platform
