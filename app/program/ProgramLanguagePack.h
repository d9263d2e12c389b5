#pragma once
// The interface language at start-up: the setting "UI_Lang" and the switch "uilp" choose
// a pack, which is downloaded from the product web server when missing or asked for and
// then opened, before the first window is made.

// The product web server's address in section "General", "https://host" or "host".
inline constexpr char kProductWebServerKey[] = "WebServer";

// Reads section "General" of the settings and the command line; clears the switch.
void LoadProgramLanguagePack();
// After the options are read: the language written back at exit is the one in effect.
void KeepLanguageInEffect();
