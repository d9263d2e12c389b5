/*
 * Turns a toolbar configuration into its stored string of tagged records and back, and answers
 * widths and command lists from it. Reading runs from Load through ApplyStoredValue, which cuts
 * the bytes into records and passes each to a StoredValueReader that checks the payload and sets
 * the field. Fields without a record keep what they had, so Defaults has to run first, and Style
 * has to be set before that because the defaults depend on it. Writing runs from Save through
 * StoredValue and happens only while Customized is set.
 */
#include "app/shell/toolbars/TToolbarSettings.h"

#include "foundation/settings/TSettingsStorage.h"
#include "platform/LittleEndian.h"
#include "platform/LittleEndianView.h"

#include <algorithm>
#include <functional>

namespace {

// These numbers are part of the stored format: changing one makes values that are already stored
// lose that field on reading.
enum TToolbarTag : uint16_t
{
    ttCustomizeContext = 5,
    ttIconBrightness = 10,
    ttCommandRows = 20,
    ttCompactSpacing = 30,
    ttButtonSize = 35,
    ttDisabledToolbars = 40,
    ttToolbarNames = 50,
    ttTooltipMode = 60,
    ttShowPreviews = 62,
    ttToolbarWidths = 70,
    ttVerticalRows = 75,
    ttCommandList = 80,
    ttVerticalBandWidth = 100,
    ttControlWidths = 110,
};

// A 16-bit tag and a 16-bit length; the length counts the payload only, without these four bytes.
constexpr size_t kHeaderSize = 4;
constexpr size_t kInt = 4;
constexpr size_t kPair = 2 * kInt;
// The toolbar's stored id, the command and the width.
constexpr size_t kControlWidthSize = 3 * kInt;
constexpr uint8_t kMaxIconBrightness = 4;
constexpr uint8_t kMinCommandRows = 1;
constexpr uint8_t kMaxCommandRows = 5;
constexpr int32_t kWideScreen = 1300; // pixels at 96 DPI: normal buttons above it

struct StyleDefaults
{
    uint8_t iconBrightness;
    uint8_t commandRows;
};
// Indexed by the style's value, so the entries must stay in the order of TToolbarStyle.
constexpr StyleDefaults kStyleDefaults[] = {{1, 3}, {4, 2}};

using Record = platform::LittleEndianView;

// Byte-sized settings are stored as 32-bit values and only the low byte counts, so a stored 258
// (0x102) is read as 2.
uint8_t LowByte(int32_t v)
{
    return static_cast<uint8_t>(v & 0xFF);
}

// Each whole pair of a record: the stored id's type (ids of no type and skipped types
// passed over) and the value.
void ForEachTypedPair(const Record &record, int skippedType,
                      const std::function<void(int type, int32_t value)> &apply)
{
    // Adding to the position, not subtracting from the size, keeps the unsigned arithmetic from
    // wrapping on a short record. A rest smaller than a pair is ignored: 20 bytes give two pairs
    // and the last four bytes are passed over.
    for (size_t at = 0; at + kPair <= record.Size(); at += kPair) {
        const std::optional<int> type = ToolbarTypeOfStoredId(record.S32(at));
        if (type && *type != skippedType)
            apply(*type, record.S32(at + kInt));
    }
}

// A single value takes 8 bytes: tag, length 4 and the value. The 16-bit length leaves room for at
// most 16383 values in one record.
void AppendRecord(std::string &out, TToolbarTag tag, const std::vector<int32_t> &values)
{
    platform::AppendLittleEndian16(out, tag);
    platform::AppendLittleEndian16(out, static_cast<uint32_t>(values.size() * kInt));
    for (int32_t v : values)
        platform::AppendLittleEndian32(out, static_cast<uint32_t>(v));
}

// Zero stands for the default size, so such types are left out; when no type is left, StoredValue
// omits the whole record.
std::vector<int32_t> PairsOfNonZero(const std::array<int32_t, kToolbarTypeCount> &byType)
{
    std::vector<int32_t> values;
    for (int type = 0; type < kToolbarTypeCount; ++type)
        if (byType[type] != 0) {
            values.push_back(ToolbarTypeInfo(type).StoredId);
            values.push_back(byType[type]);
        }
    return values;
}

// Checks records and writes them into the settings it refers to; made for one pass over one stored
// value. What happens to a bad value differs by field: it is replaced by the style's default,
// limited to the range, or dropped.
class StoredValueReader
{
public:
    StoredValueReader(TToolbarSettings &settings, int32_t minWidth)
        : s_(settings), minWidth_(minWidth)
    {
    }

    void Apply(uint16_t tag, const Record &record)
    {
        // Lists go first because they may be shorter than one integer: an empty record of disabled
        // toolbars is valid and must not be stopped by the size check below.
        if (ApplyList(tag, record))
            return;
        if (record.Size() < kInt)
            return; // a single value that is not all there
        const int32_t v = record.S32(0);
        const StyleDefaults &defaults = kStyleDefaults[s_.Style];
        switch (tag) {
        case ttCustomizeContext:
            s_.CustomizeContextToolbars = v != 0;
            break;
        case ttIconBrightness:
            // A value out of range gives the style's default, not the nearest limit: 5 becomes 1
            // or 4 depending on the style, and the command rows below treat 0 and 6 the same way.
            s_.IconBrightness =
                LowByte(v) > kMaxIconBrightness ? defaults.iconBrightness : LowByte(v);
            break;
        case ttCommandRows:
            s_.CommandRows = LowByte(v) < kMinCommandRows || LowByte(v) > kMaxCommandRows
                                 ? defaults.commandRows
                                 : LowByte(v);
            break;
        case ttCompactSpacing:
            s_.CompactSpacing = v != 0;
            break;
        case ttButtonSize:
            // Here a value that is too large is limited to the largest size instead of falling
            // back to a default.
            s_.ButtonSize =
                static_cast<TToolbarButtonSize>(std::min<uint8_t>(LowByte(v), tbsLarge));
            break;
        case ttToolbarNames:
            s_.ToolbarNames = v != 0;
            break;
        case ttTooltipMode:
            s_.TooltipMode = LowByte(v);
            break;
        case ttShowPreviews:
            s_.ShowPreviews = v != 0;
            break;
        case ttVerticalBandWidth:
            // A width that is too small is raised to the minimum, whereas in the list of toolbar
            // widths such an entry is dropped.
            s_.VerticalBandWidth = std::max(v, minWidth_);
            break;
        // An unknown tag is passed over, so the records after it are still read.
        default:
            break;
        }
    }

private:
    // The records of lists; false for another tag.
    bool ApplyList(uint16_t tag, const Record &record)
    {
        switch (tag) {
        case ttDisabledToolbars:
            ReadDisabled(record);
            return true;
        case ttToolbarWidths:
            // A width below the minimum leaves the field as it was, which after Defaults is 0, the
            // default width.
            ForEachTypedPair(record, kHelpToolbar, [this](int type, int32_t width) {
                if (width >= minWidth_)
                    s_.ToolbarWidths[type] = width;
            });
            return true;
        case ttVerticalRows:
            ForEachTypedPair(record, kHelpToolbar, [this](int type, int32_t rows) {
                if (rows > 0)
                    s_.VerticalRows[type] = rows;
            });
            return true;
        case ttCommandList:
            ReadCommandList(record);
            return true;
        case ttControlWidths:
            ReadControlWidths(record);
            return true;
        default:
            return false;
        }
    }

    void ReadDisabled(const Record &record)
    {
        // The record replaces the list, including the custom toolbars that Defaults switched off;
        // an empty record therefore means that no toolbar is disabled.
        s_.DisabledToolbars.clear();
        for (size_t at = 0; at + kInt <= record.Size(); at += kInt) {
            const std::optional<int> type = ToolbarTypeOfStoredId(record.S32(at));
            // Unknown ids are dropped, and a stored value cannot switch off the document bar.
            if (type && *type != kDocumentBarToolbar)
                s_.DisabledToolbars.push_back(*type);
        }
    }

    void ReadCommandList(const Record &record)
    {
        if (record.Size() < kInt)
            return;
        const std::optional<int> type = ToolbarTypeOfStoredId(record.S32(0));
        if (!type || s_.CommandLists[*type])
            return; // the first list of a type wins
        // The list is created even if no command follows the id. An empty list is a toolbar
        // without commands, which ToolbarCommandList keeps apart from having no list.
        std::vector<int32_t> &commands = s_.CommandLists[*type].emplace();
        for (size_t at = kInt; at + kInt <= record.Size(); at += kInt)
            commands.push_back(record.S32(at));
    }

    void ReadControlWidths(const Record &record)
    {
        // All or nothing: a record of 20 bytes is dropped whole, although its first 12 bytes would
        // make a complete entry.
        if (record.Size() % kControlWidthSize != 0)
            return;
        // Entries are added behind those already present, and their order matters because
        // GetToolbarControlWidth takes the last match.
        for (size_t at = 0; at < record.Size(); at += kControlWidthSize)
            s_.ControlWidths.push_back(
                {record.S32(at), record.S32(at + kInt), record.S32(at + 2 * kInt)});
    }

    TToolbarSettings &s_;
    int32_t minWidth_;
};

} // namespace

void TToolbarSettings::Defaults(const TToolbarScreen &screen)
{
    const StyleDefaults &defaults = kStyleDefaults[Style];
    // The reset below would put the style back to its initial value, so it is kept aside. The
    // defaults reference points into the constant table and is not touched by the reset, which
    // also clears Customized, the command lists and all stored widths.
    const TToolbarStyle style = Style;
    *this = TToolbarSettings();
    Style = style;
    IconBrightness = defaults.iconBrightness;
    CommandRows = defaults.commandRows;
    CompactSpacing = true;
    // The width is converted to the design resolution before comparing: 1920 pixels at 144 DPI
    // count as 1280 and give small buttons, while at 96 DPI they count as 1920 and give normal
    // ones in the tool band style. The product is formed in 64 bits so that it cannot overflow.
    // The DPI must not be 0.
    const bool wide = static_cast<int64_t>(screen.Width) * kDesignDpi / screen.Dpi > kWideScreen;
    ButtonSize = Style == tsToolBands && wide ? tbsNormal : tbsSmall;
    ToolbarNames = true;
    if (Style == tsToolBands)
        DisabledToolbars = {kCustomToolbar1, kCustomToolbar2, kCustomToolbar3};
    TooltipMode = 1;
    ShowPreviews = true;
}

void TToolbarSettings::ApplyStoredValue(std::string_view value, int32_t minWidth)
{
    // Decided by the presence of bytes alone, even if no record turns out to be usable. An empty
    // value clears the flag and leaves the other fields as they are.
    Customized = !value.empty();
    const Record view(value);
    StoredValueReader reader(*this, minWidth);
    // For the bytes 20 0 4 0 3 0 0 0 the tag is 20 and the length 4; the position moves to 4, the
    // payload sets three command rows, and the position moves to 8, which ends the loop.
    for (size_t p = 0; p + kHeaderSize <= view.Size();) {
        const uint16_t tag = view.U16(p);
        const size_t length = view.U16(p + 2);
        p += kHeaderSize;
        // The position never exceeds the size here, so the subtraction cannot wrap. Records
        // applied before the incomplete one keep their effect.
        if (length > view.Size() - p)
            break; // the value ends inside this record
        reader.Apply(tag, Record(view.Sub(p, length)));
        p += length;
    }
}

std::string TToolbarSettings::StoredValue()
{
    std::string out;
    for (const auto &[tag, v] : {std::pair{ttCustomizeContext, int32_t{CustomizeContextToolbars}},
                                 {ttIconBrightness, int32_t{IconBrightness}},
                                 {ttCommandRows, int32_t{CommandRows}},
                                 {ttCompactSpacing, int32_t{CompactSpacing}},
                                 {ttButtonSize, int32_t{ButtonSize}}})
        AppendRecord(out, tag, {v});
    // Sorting the member itself is why this method is not const; the bytes then do not depend on
    // the order in which toolbars were switched off.
    std::sort(DisabledToolbars.begin(), DisabledToolbars.end());
    std::vector<int32_t> disabled;
    for (int type : DisabledToolbars)
        disabled.push_back(ToolbarTypeInfo(type).StoredId);
    // Written even when empty, since without the record a later load would keep the custom
    // toolbars that Defaults disables.
    AppendRecord(out, ttDisabledToolbars, disabled);
    AppendRecord(out, ttToolbarNames, {int32_t{ToolbarNames}});
    AppendRecord(out, ttTooltipMode, {int32_t{TooltipMode}});
    AppendRecord(out, ttShowPreviews, {int32_t{ShowPreviews}});
    if (const std::vector<int32_t> widths = PairsOfNonZero(ToolbarWidths); !widths.empty())
        AppendRecord(out, ttToolbarWidths, widths);
    if (const std::vector<int32_t> rows = PairsOfNonZero(VerticalRows); !rows.empty())
        AppendRecord(out, ttVerticalRows, rows);
    // One record for each toolbar with a list of its own. An empty list still writes the id, so it
    // is read back as empty and not as the default list.
    for (int type = 0; type < kToolbarTypeCount; ++type)
        if (CommandLists[type]) {
            std::vector<int32_t> list{ToolbarTypeInfo(type).StoredId};
            list.insert(list.end(), CommandLists[type]->begin(), CommandLists[type]->end());
            AppendRecord(out, ttCommandList, list);
        }
    if (VerticalBandWidth > 0)
        AppendRecord(out, ttVerticalBandWidth, {VerticalBandWidth});
    if (!ControlWidths.empty()) {
        std::vector<int32_t> values;
        for (const TToolbarControlWidth &w : ControlWidths)
            values.insert(values.end(), {w.StoredId, w.Command, w.Width});
        AppendRecord(out, ttControlWidths, values);
    }
    return out;
}

void TToolbarSettings::Load(TSettingsStorage &settings, std::string_view key, int32_t minWidth)
{
    const std::vector<uint8_t> bytes = settings.ReadHexBuffer(key);
    ApplyStoredValue(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
                     minWidth);
}

void TToolbarSettings::Save(TSettingsStorage &file, std::string_view key)
{
    // The functions below that change widths do not set Customized, so a caller that wants such a
    // change stored has to set it.
    if (!Customized)
        return;
    const std::string value = StoredValue();
    file.WriteHexBuffer(key, value.data(), static_cast<int32_t>(value.size()));
}

int32_t GetToolbarDefaultWidth(const TToolbarSettings &settings, int type, int32_t dpi,
                               const TToolbarMetrics &metrics)
{
    return DefaultToolbarWidth(settings.Style, type, settings.ButtonSize, settings.CompactSpacing,
                               dpi, metrics);
}

// The upper limit is applied last and wins if the two cross. With a scroll bar of 17 and a screen
// of 1920 the range is 34 to 480, so 600 becomes 480 and 10 becomes 34; on a screen of 100 the
// result is 25.
int32_t ComboWidthInRange(int32_t wanted, int32_t scrollBarWidth, int32_t screenWidth)
{
    return std::min(std::max(wanted, 2 * scrollBarWidth), screenWidth / 4);
}

void RaiseToMinimumWidth(TToolbarSettings &settings, int type, int32_t minWidth)
{
    if (type < 0 || type >= kToolbarTypeCount)
        return;
    int32_t &width = settings.ToolbarWidths[size_t(type)];
    if (width != 0 && width < minWidth)
        width = minWidth;
}

int32_t GetToolbarControlWidth(const TToolbarSettings &settings, int type, int32_t command,
                               const TToolbarScreen &screen, int32_t scrollBarWidth)
{
    const int32_t storedId = ToolbarTypeInfo(type).StoredId;
    // Searched from the end because a stored value may hold several entries for the same toolbar
    // and command, and the last one counts.
    const auto last = std::find_if(settings.ControlWidths.rbegin(), settings.ControlWidths.rend(),
                                   [&](const TToolbarControlWidth &w) {
                                       return w.StoredId == storedId && w.Command == command;
                                   });
    const int32_t byDefault =
        DefaultComboWidth(command, settings.ButtonSize, settings.CompactSpacing, screen.Dpi);
    // A default of 0 marks a command that is no combo, so even a stored width is ignored for it.
    if (last == settings.ControlWidths.rend() || byDefault == 0)
        return byDefault;
    // The limits are applied on each query and the stored number stays as it is, so the result
    // follows the current screen.
    return ComboWidthInRange(last->Width, scrollBarWidth, screen.Width);
}

void SetToolbarControlWidth(TToolbarSettings &settings, int type, int32_t command, int32_t width)
{
    const int32_t storedId = ToolbarTypeInfo(type).StoredId;
    // Removes duplicates too; one left behind would be found again after a removal.
    std::erase_if(settings.ControlWidths, [&](const TToolbarControlWidth &w) {
        return w.StoredId == storedId && w.Command == command;
    });
    if (width > 0)
        settings.ControlWidths.push_back({storedId, command, width});
}

// The reference may point into the settings, so it must not be used after that list is replaced or
// the settings are gone.
const std::vector<int32_t> &ToolbarCommandList(const TToolbarSettings &settings, int type)
{
    if (const auto &stored = settings.CommandLists[static_cast<size_t>(type)]; stored)
        return *stored;
    // The classic style uses the first custom toolbar's type for its main toolbar, which therefore
    // has a different default list there.
    if (type == kCustomToolbar1 && settings.Style == tsClassic)
        return ClassicMainToolbarCommands();
    return ToolbarTypeInfo(type).Commands;
}
