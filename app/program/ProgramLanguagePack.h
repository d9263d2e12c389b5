#pragma once
// The interface language at start-up: the setting "UI_Lang" and the switch "uilp" choose
// a pack, which is downloaded from the product web server when missing or asked for and
// then opened, before the first window is made.
#include <cstdint>

// The product web server's address in section "General", "https://host" or "host".
inline constexpr char kProductWebServerKey[] = "WebServer";

// Bit of the general flags: the pack in use is outdated and is downloaded again at the next
// start.
inline constexpr int32_t kLanguagePackOutdatedFlag = 0x20000;

// Reads section "General" of the settings and the command line; clears the switch.
void LoadProgramLanguagePack();
// After the options are read: the language written back at exit is the one in effect, and
// an outdated pack has been downloaded again.
void KeepLanguageInEffect();
// The update information's newest version of the pack in use: a newer one than the open
// pack marks it for the next start.
void NoteLanguagePackVersion(int32_t serverVersion);
