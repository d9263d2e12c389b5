// Section "ColorScheme".
#include "foundation/settings/OptionKeys.h"
#include "foundation/settings/OptionSections.h"
#include "platform/LittleEndianView.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint32_t kColorModeMax = 0x0102; // byte 0 the mode, byte 1 follow the system
constexpr int32_t kColorModeBytes = 2;
// Marks a palette that holds nothing but the automatic colour. A missing key can't stand for that,
// since it reads as the default palette.
constexpr const char *kEmptyPalette = "?";
constexpr size_t kDigitsPerColor = 8;
constexpr size_t kMinCustomColorDigits = 2;
constexpr uint8_t kNoCustomColor = 0xFF;

std::string ModeKey(int32_t mode, const char *suffix)
{
    return "Mode" + std::to_string(mode) + suffix;
}

// With the system's dark setting known, the default is 0x0100: mode 0 and follow the system.
// Reading and writing must both use this default, or a value equal to it would not come back the
// same.
uint32_t ColorModeDefault(const TOptionsEnvironment &environment)
{
    return environment.systemDark.has_value() ? 0x0100 : 0x0000;
}

// The automatic colour is not stored, so it is put back as entry 0. Sixteen digits make 8 bytes
// and so two colours, giving a palette of three entries. Missing text, or a length that is not a
// multiple of 8 digits, gives the default palette.
std::vector<uint32_t> ReadPalette(TSettingsStorage &store)
{
    const AnsiString text = store.ReadStr("ColPal");
    // Tested before the length, because one character would fail the test for whole colours and
    // bring back the default palette.
    if (text == kEmptyPalette)
        return {kAutomaticColor};
    if (text.empty() || text.size() % kDigitsPerColor != 0)
        return DefaultColorPalette();
    std::vector<uint8_t> bytes = store.ReadHexBuffer("ColPal");
    platform::LittleEndianView view({reinterpret_cast<const char *>(bytes.data()), bytes.size()});
    std::vector<uint32_t> palette = {kAutomaticColor};
    for (size_t at = 0; view.Has(at, 4); at += 4)
        palette.push_back(view.U32(at));
    return palette;
}

// Entry 0 must be the automatic colour: it is skipped here and the reader adds it again without
// looking. An empty palette is stored like one with entry 0 alone.
void WritePalette(TSettingsStorage &store, const std::vector<uint32_t> &palette)
{
    if (palette == DefaultColorPalette())
        return;
    if (palette.size() <= 1) {
        store.WriteString("ColPal", kEmptyPalette);
        return;
    }
    std::vector<uint8_t> bytes;
    // The lowest byte goes first, as the reader expects: 0x4F4F2F is stored as the bytes 2F 4F 4F
    // 00.
    for (size_t i = 1; i < palette.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(palette[i] >> shift));
    store.WriteHexBuffer("ColPal", bytes.data(), static_cast<int32_t>(bytes.size()));
}

void ReadCustomColors(TSettingsStorage &store, std::array<uint8_t, 64> &colors)
{
    // Filling first means that a short text leaves the remaining bytes unused, and a rejected one
    // leaves the whole array unused. The limit of 128 digits keeps the copy within the 64 bytes.
    colors.fill(kNoCustomColor);
    const AnsiString text = store.ReadStr("ColDlg_CustCols");
    if (text.size() < kMinCustomColorDigits || text.size() > 2 * colors.size() ||
        text.size() % 2 != 0)
        return;
    std::vector<uint8_t> bytes = store.ReadHexBuffer("ColDlg_CustCols");
    std::copy(bytes.begin(), bytes.end(), colors.begin());
}

// Cuts off the unused tail but keeps unused bytes that lie before a used one. If the last used
// byte is at index 5, the length is 6; with none used, the search ends at rend, the length is 0
// and no key is written.
void WriteCustomColors(TSettingsStorage &store, const std::array<uint8_t, 64> &colors)
{
    auto last =
        std::find_if(colors.rbegin(), colors.rend(), [](uint8_t b) { return b != kNoCustomColor; });
    const auto length = static_cast<int32_t>(colors.rend() - last);
    if (length > 0)
        store.WriteHexBuffer("ColDlg_CustCols", colors.data(), length);
}

} // namespace

// A settings file without a usable palette takes these colours, so changing an entry also changes
// what such files show.
const std::vector<uint32_t> &DefaultColorPalette()
{
    // Colour values 0x00BBGGRR.
    static const std::vector<uint32_t> palette = {
        kAutomaticColor, 0x000000, 0x4F4F2F, 0x908070, 0x696969, 0x808080, 0xA9A9A9, 0xC0C0C0,
        0xD3D3D3,        0x006400, 0x008000, 0x808000, 0x008080, 0xAAB220, 0xAACD66, 0x32CD9A,
        0x00FF00,        0x800000, 0xFF0000, 0xEE687B, 0xFFBF00, 0xE6D8AD, 0xFFFF00, 0xD4FF7F,
        0xFFFFE0,        0x82004B, 0x800080, 0xCC3299, 0xD355BA, 0xFF00FF, 0xEE82EE, 0xDDA0DD,
        0xFAE6E6,        0x8515C7, 0x9314FF, 0xB469FF, 0xCBC0FF, 0x507FFF, 0x4763FF, 0x008CFF,
        0x00A5FF,        0x00008B, 0x2222B2, 0x3C14DC, 0x0000FF, 0x7A96E9, 0x7280FA, 0x8080F0,
        0x7AA0FF,        0x000080, 0x8F8FBC, 0x2A2AA5, 0x1E69D2, 0x60A4F4, 0xB3DEF5, 0xC4E4FF,
        0xDCF8FF,        0x6BB7BD, 0x00D7FF, 0x00FFFF, 0x8CE6F0, 0xB9DAFF, 0xB5E4FF, 0xD2FAFA,
        0xE0FFFF,        0xE1E4FF, 0xF5F0FF, 0xE6F0FA, 0xF0FFFF, 0xDCF5F5, 0xFFF8F0, 0xFFFFF0,
        0xFFFFFF};
    return palette;
}

void ReadColorSchemeOptions(TSettingsStorage &store, TColorSchemeOptions &options,
                            const TOptionsEnvironment &environment)
{
    store.SelectSection("ColorScheme");
    TColorModeState &state = options.ColorModes;
    for (int32_t m = 0; m < kColorModeCount; ++m) {
        const TColorMode &shipped = DefaultColorModes()[m];
        state.Modes[m].Background = store.ReadIntDef(ModeKey(m, "UI"), shipped.Background);
        const AnsiString scheme = store.ReadStr(ModeKey(m, "CS"));
        // The shipped scheme is set before the stored text is looked at, so a mode without a
        // stored scheme never keeps what the options held before.
        state.Modes[m].Scheme = shipped.Scheme;
        if (!scheme.empty())
            SchemeFromHex(state.Modes[m].Scheme, scheme);
    }
    const PackedBytes mode = ReadPackedKey(store, "ColorMode", kColorModeBytes, 0, kColorModeMax,
                                           ColorModeDefault(environment));
    state.Current = mode[0];
    state.FollowSystem = mode[1];
    // A known system setting overrides the stored mode while following is on. If the system gives
    // no answer, the stored mode stays in force.
    if (state.FollowSystem != 0 && environment.systemDark.has_value())
        state.Current = *environment.systemDark ? kDarkColorMode : kLightColorMode;
    options.Palette = ReadPalette(store);
    options.MoreCols = store.ReadIntDef("MoreCols", 0);
    ReadCustomColors(store, options.CustomColors);
}

// Uses the same keys and defaults as ReadColorSchemeOptions; the two must change together. A
// scheme equal to the shipped one is left out and so follows the shipped one later.
void WriteColorSchemeOptions(TSettingsStorage &store, const TColorSchemeOptions &options,
                             const TOptionsEnvironment &environment)
{
    store.SelectSection("ColorScheme");
    const TColorModeState &state = options.ColorModes;
    for (int32_t m = 0; m < kColorModeCount; ++m) {
        const TColorMode &shipped = DefaultColorModes()[m];
        store.WriteIntDef(ModeKey(m, "UI"), state.Modes[m].Background, shipped.Background);
        if (!(state.Modes[m].Scheme == shipped.Scheme))
            store.WriteString(ModeKey(m, "CS"), SchemeToHex(state.Modes[m].Scheme));
    }
    WritePackedKey(store, "ColorMode", {state.Current, state.FollowSystem, 0, 0}, kColorModeBytes,
                   ColorModeDefault(environment));
    WritePalette(store, options.Palette);
    store.WriteIntNonZero("MoreCols", options.MoreCols);
    WriteCustomColors(store, options.CustomColors);
}
