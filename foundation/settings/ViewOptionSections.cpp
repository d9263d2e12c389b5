// Sections "View", "Preview" and "NewDocParams": how document windows look.
#include "foundation/settings/ControlBoardSettings.h"
#include "foundation/settings/OptionKeys.h"
#include "foundation/settings/OptionSections.h"

#include <algorithm>

namespace {

using V = TViewOptions;
using P = TPreviewOptions;
using S = TGlobalDynamicOptions;

// Added at the first run on a wide screen: the split view splits side by side.
constexpr int32_t kSplitVertically = 0x1000;
// A 1920 by 1080 screen passes (1.4 * 1080 = 1512); 1280 by 1024 does not (1.4 * 1024 is about
// 1434).
constexpr double kWideScreenRatio = 1.4;
constexpr int32_t kNotificationsPanel = 0x100000;
constexpr int32_t kSpotlightDefaultPixels = 72;
constexpr int32_t kSpotlightMinHeight = 16;
constexpr int32_t kDefaultZoomLowestPercent = 10;
constexpr int32_t kByteMask = 0xFF;
constexpr int32_t kWordMask = 0xFFFF;
constexpr int32_t kDocBarWidthShare = 3; // at most a third of the screen

constexpr IntKey<V> kFlagKeys[] = {
    {"Flags", &V::Flags, 0xA326, INT32_MIN, INT32_MAX, WhenWritten::Always},
    {"FldShading", &V::FldShading, 2, 0, 2},
};

// Taken byte by byte, a default lies between its two bounds: DocBar's 01 02 01 sits within 01 00
// 00 and 05 04 01.
constexpr PackedKey<V> kBarKeys[] = {
    {"Toolbars", &V::Toolbars, 3, 0x000000, 0x020102, 0x000001},
    {"DocBar", &V::DocBar, 3, 0x010000, 0x050401, 0x010201},
};

constexpr IntKey<V> kStatusBarKey[] = {
    {"SBarPanels3", &V::SBarPanels3, 0x1FC075, INT32_MIN, INT32_MAX, WhenWritten::Always},
};

constexpr IntKey<V> kBoardKeys[] = {
    {"DocMapLvls", &V::DocMapLvls, 8, 0, 8},
    {"LstManType", &V::LstManType, 3, 0, 3},
    {"FS_GUI", &V::FS_GUI, 0x80},
    {"DefZoom", &V::DefZoom, 0, -4, 500},
    {"Spotlight", &V::Spotlight, 201},
};

// "View" and "Preview" both use the key "Ctrls" but with different defaults, so the read and the
// write of a section must share one constant.
constexpr uint32_t kNormalCtrlsDefault = 0x01030000;
constexpr uint32_t kPreviewCtrlsDefault = 0x01020000;
constexpr uint32_t kCtrlsMax = 0x01030101;

constexpr IntKey<P> kPreviewKeys[] = {
    {"Zoom", &P::Zoom, 100, 10, 500},
    {"ZoomKind", &P::ZoomKind, 4, 0, 4},
};
constexpr int32_t kDefaultPreviewMouseMode = 3; // the magnifying glass
constexpr int32_t kLastMouseMode = 6;

constexpr IntKey<S> kViewModeKeys[] = {
    {"ViewMode", &S::ViewMode, 0, 0, 2},
    {"ViewModeTXT", &S::ViewModeTXT, 2, 0, 2},
};
constexpr int32_t kMaxNewDocumentNumber = 99;

// 144 dpi gives 72 * 144 / 96 = 108. Multiplying first keeps the fraction that the integer
// division 144 / 96 would lose.
int32_t DefaultSpotlightHeight(const TOptionsEnvironment &environment)
{
    return kSpotlightDefaultPixels * environment.screenDpi / 96;
}

// Caps the height at the screen height, then turns 1 to 15 into 0; zero and negative heights pass
// through unchanged.
int32_t NormalizeSpotlightHeight(int32_t height, const TOptionsEnvironment &environment)
{
    height = std::min(height, environment.screenHeight);
    return height > 0 && height < kSpotlightMinHeight ? 0 : height;
}

} // namespace

void ReadViewOptions(TSettingsStorage &store, TViewOptions &options, TViewControls &normalView,
                     bool firstRun, const TOptionsEnvironment &environment)
{
    store.SelectSection("View");
    ReadKeys<V>(store, options, kFlagKeys);
    // Must follow the read of kFlagKeys, which fills Flags and would overwrite the added bit.
    if (firstRun && environment.screenWidth > kWideScreenRatio * environment.screenHeight)
        options.Flags |= kSplitVertically;
    ReadKeys<V>(store, options, kBarKeys);
    // The upper bound follows the current screen: 1920 pixels allow a width of 640.
    options.DocBarWidth =
        store.ReadInteger("DocBarWidth", 0, environment.screenWidth / kDocBarWidthShare, 0);
    ReadKeys<V>(store, options, kStatusBarKey);
    // Set whatever the file holds, so a stored value with this bit cleared comes back with it set.
    // The default 0x1FC075 has it already.
    options.SBarPanels3 |= kNotificationsPanel;
    // Runs between keys of "View", so that section must still be selected when it returns, or
    // kBoardKeys would be read from elsewhere.
    options.Board = ReadControlBoardSettings(store);
    ReadKeys<V>(store, options, kBoardKeys);
    // Drops the bits above the low byte: 0x180 becomes 0x80. Spotlight likewise keeps its low 16
    // bits.
    options.FS_GUI &= kByteMask;
    options.Spotlight &= kWordMask;
    // 1 to 9 falls back to 0; zero, the negative values and 10 upwards stay as read.
    if (options.DefZoom > 0 && options.DefZoom < kDefaultZoomLowestPercent)
        options.DefZoom = 0;
    options.SpotlightH = NormalizeSpotlightHeight(
        store.ReadIntDef("SpotlightH", DefaultSpotlightHeight(environment)), environment);
    normalView.Ctrls = ReadPackedKey(store, "Ctrls", 4, 0, kCtrlsMax, kNormalCtrlsDefault);
}

void WriteViewOptions(TSettingsStorage &store, const TViewOptions &options,
                      const TViewControls &normalView, const TOptionsEnvironment &environment)
{
    store.SelectSection("View");
    WriteKeys<V>(store, options, kFlagKeys);
    WriteKeys<V>(store, options, kBarKeys);
    store.WriteIntNonZero("DocBarWidth", options.DocBarWidth);
    WriteKeys<V>(store, options, kStatusBarKey);
    WriteControlBoardSettings(store, options.Board);
    WriteKeys<V>(store, options, kBoardKeys);
    // The default depends on the screen's dpi and must be worked out as in ReadViewOptions, or the
    // two sides would disagree on it.
    store.WriteIntDef("SpotlightH", options.SpotlightH, DefaultSpotlightHeight(environment));
    WritePackedKey(store, "Ctrls", normalView.Ctrls, 4, kNormalCtrlsDefault);
}

void ReadPreviewOptions(TSettingsStorage &store, TPreviewOptions &options)
{
    store.SelectSection("Preview");
    ReadKeys<P>(store, options, kPreviewKeys);
    options.View.Ctrls = ReadPackedKey(store, "Ctrls", 4, 0, kCtrlsMax, kPreviewCtrlsDefault);
    // The range 0 to 6 fits the 8-bit field, so the cast loses nothing.
    options.View.MouseMode = static_cast<uint8_t>(
        store.ReadInteger("MouseMode", 0, kLastMouseMode, kDefaultPreviewMouseMode));
}

void WritePreviewOptions(TSettingsStorage &store, const TPreviewOptions &options)
{
    store.SelectSection("Preview");
    WriteKeys<P>(store, options, kPreviewKeys);
    WritePackedKey(store, "Ctrls", options.View.Ctrls, 4, kPreviewCtrlsDefault);
    store.WriteIntDef("MouseMode", options.View.MouseMode, kDefaultPreviewMouseMode);
}

void ReadNewDocParams(TSettingsStorage &store, TGlobalDynamicOptions &options, int32_t flags)
{
    store.SelectSection("NewDocParams");
    options.Maximize = store.ReadBool("Maximize", true);
    // Without the flag a stored number is ignored and numbering starts at 1 again;
    // WriteNewDocParams stores the number regardless of the flag.
    options.NewDoc_Index = (flags & kKeepNewDocumentNumbers) != 0
                               ? store.ReadInteger("NewDoc_Index", 1, kMaxNewDocumentNumber, 1)
                               : 1;
    ReadKeys<S>(store, options, kViewModeKeys);
}

void WriteNewDocParams(TSettingsStorage &store, const TGlobalDynamicOptions &options)
{
    store.SelectSection("NewDocParams");
    // Written just when false, because ReadNewDocParams takes a missing key for true.
    if (!options.Maximize)
        store.WriteBool("Maximize", false);
    store.WriteInteger("NewDoc_Index", options.NewDoc_Index);
    WriteKeys<S>(store, options, kViewModeKeys);
}
