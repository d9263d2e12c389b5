#pragma once
// The document bar's place and whether it shows, kept in the view options: what the main
// window's refresh, the tool band, the Customize Toolbars dialog and the Quick
// Personalization wizard read and set, and the document bar's commands change.
#include <cstddef>
#include <cstdint>

class TDoc;

// The bytes of the view options' "DocBar" value.
constexpr size_t kDocBarShownByte = 0;
constexpr size_t kDocBarPositionByte = 1;
// "FS_GUI": the document bar stays in full screen.
constexpr uint32_t kFullScreenKeepsDocBar = 0x20;

// The bar is laid out again and the settings are saved.
void RequestDocBarRelayout();

// The bar hidden while only one document is open (a view option without a command of its
// own; the Quick Personalization wizard sets it).
void SetDocBarHiddenForSingle(bool hidden);

// What decides whether the bar shows (the main window's refresh).
struct TDocBarShowFacts
{
    bool documentActive = false;
    int32_t openDocuments = 0;
    bool bandShown = true; // the toolbars are not switched off
    bool fullScreen = false;
    uint32_t fullScreenGui = 0; // "FS_GUI"
    bool customizingToolbars = false;
};
bool DocBarWanted(const TDocBarShowFacts &facts);
// The facts of the running program, the active document given.
TDocBarShowFacts ProgramDocBarShowFacts(const TDoc *active);
// The bar's shown flag and position, as the Customize Toolbars dialog keeps and restores
// them; toolbar type 31 is checked there while the bar shows in the band.
struct TDocBarPlace
{
    uint8_t shown = 1;
    uint8_t position = 2;
};
TDocBarPlace CurrentDocBarPlace();
void SetDocBarPlace(TDocBarPlace place);
bool DocBarInBandChecked();
// Checking puts the bar into the band; unchecking gives it back its place at opening, or
// hides it when that was the band too.
void CheckDocBarInBand(bool checked, TDocBarPlace atOpening);
// Whether the bar shows now in its place in the tool band (toolbar type 31).
bool DocBarEmbeddedInBand(const TDoc *active);
