#pragma once
// Numbers of the program events that more than one layer fires or asks about. Each event
// plays the sound the sound scheme or the user gives it.
#include <cstdint>

constexpr int32_t evProgramStart = 200;
constexpr int32_t evProgramExit = 220;
constexpr int32_t evNotification = 900;
constexpr int32_t evWarningMessage = 1000;
constexpr int32_t evErrorMessage = 1001;
constexpr int32_t evInformationMessage = 1002;
constexpr int32_t evConfirmationMessage = 1003;
constexpr int32_t evNewDocument = 2000;
constexpr int32_t evCloseDocument = 2040;
constexpr int32_t evAutoSave = 2065;
constexpr int32_t evMisspelledWord = 2180;
constexpr int32_t evWordCompletion = 2190;
constexpr int32_t evAutoCorrect = 2200;
constexpr int32_t evDelete = 2300;
constexpr int32_t evCopy = 2320;
constexpr int32_t evPaste = 2340;
constexpr int32_t evCut = 2360;
constexpr int32_t evUndo = 2540;
constexpr int32_t evRedo = 2560;
constexpr int32_t evHelp = 8300;
constexpr int32_t evAbout = 9000;
constexpr int32_t evTypeDefaultKey = 12000;
constexpr int32_t evTypeKeyA = 12100; // to evTypeKeyA + 25 for Z
constexpr int32_t evTypeKey0 = 12200; // to evTypeKey0 + 9
constexpr int32_t evTypeSpace = 12300;
constexpr int32_t evTypeBreak = 12400;
constexpr int32_t evOvertyping = 12460;
constexpr int32_t evCapsNumLockWarning = 12470;
constexpr int32_t evMarginBell = 12500;
constexpr int32_t evMouseClick = 13000;
constexpr int32_t evMouseDoubleClick = 13100;
