/*
 * Applies tab changes to the paragraph or style being read. Both operations use state.tabs as a
 * work list: they load a starting table, delete stops, add stops, and store the result as a table
 * whose number goes into the record. The list is overwritten by each load, so nothing in it lasts
 * between calls.
 */
#include "wordformats/doc/DocTabSprms.h"

#include "document/styles/TStyle.h"
#include "foundation/TTabManager.h"
#include "platform/LittleEndianView.h"

#include <algorithm>

namespace {

constexpr uint8_t kIgnoredTabAlignment = 6; // the tab of a list
constexpr uint8_t kLastTabAlignment = 4;
constexpr uint8_t kLastLeader = 3;
constexpr uint8_t kLongChangeForm = 255;

void AddStop(DocReadState &state, int32_t position, uint8_t descriptor)
{
    // The low three bits are the alignment and the next three the leader: 0x0A means alignment 2
    // with leader 1.
    const uint8_t alignment = descriptor & 7;
    if (alignment == kIgnoredTabAlignment)
        return;
    const uint8_t leader = descriptor >> 3 & 7;
    // Removing first leaves one stop at a position, with the new settings. Alignments 5 and 7
    // become left, and leaders above 3 become 3.
    RemoveTab(state.tabs, position);
    AddTab(state.tabs, position,
           alignment > kLastTabAlignment ? int32_t{ttLeft} : int32_t{alignment},
           std::min(leader, kLastLeader));
}

// The additions that start at offset at: a count, the positions, one descriptor each;
// only what lies inside the operand.
void AddStops(DocReadState &state, const platform::LittleEndianView &v, size_t at)
{
    const size_t count = v.U8(at);
    const size_t positions = at + 1;
    // Testing the descriptor is enough, since the positions lie before it. With a count of 2 at
    // offset 1, the positions take bytes 2 to 5 and the descriptors bytes 6 and 7.
    for (size_t i = 0; i < count && v.Has(positions + 2 * count + i, 1); ++i)
        AddStop(state, v.S16(positions + 2 * i), v.U8(positions + 2 * count + i));
}

int32_t StyleTabs(const DocReadState &state, const TDocParProps &record)
{
    const int32_t style = record.attrs.Style;
    const TStyleList &styles = state.doc.Styles();
    if (style >= 0 && style < styles.Count() && styles[style].ParAttrs.TabTable > 0)
        return styles[style].ParAttrs.TabTable;
    return record.attrs.TabTable;
}

} // namespace

void DocLoadTabs(DocReadState &state, int32_t table)
{
    // A table number of zero or less, or one beyond 16 bits, gives an empty list.
    state.tabs.clear();
    if (table > 0 && table <= INT16_MAX)
        state.tabs = TabManager().Table(static_cast<int16_t>(table));
}

void DocStoreTabs(DocReadState &state, TDocParProps &record)
{
    SortTabList(state.tabs);
    record.attrs.TabTable = TabManager().AddTable(state.tabs);
}

void DocStoredTabs(DocReadState &state, std::string_view operand, TDocParProps &record,
                   bool styleMode)
{
    const platform::LittleEndianView v(operand.substr(std::min<size_t>(1, operand.size())));
    // Outside a style the start is the paragraph style's table, not the tabs the record has
    // gathered; the record's own table serves just when the style has none.
    DocLoadTabs(state, styleMode ? state.styleBaseTabs : StyleTabs(state, record));
    const size_t deleted = v.U8(0);
    for (size_t i = 0; i < deleted && v.Has(1 + 2 * i, 2); ++i)
        RemoveTab(state.tabs, v.S16(1 + 2 * i));
    AddStops(state, v, 1 + 2 * deleted);
    DocStoreTabs(state, record);
}

void DocChangedTabs(DocReadState &state, std::string_view operand, TDocParProps &record,
                    bool styleMode)
{
    // The long form's count byte says 255; its parts carry their own counts.
    const bool counted = !operand.empty() && static_cast<uint8_t>(operand[0]) != kLongChangeForm;
    const std::string_view body =
        operand.substr(std::min<size_t>(1, operand.size()),
                       counted ? static_cast<uint8_t>(operand[0]) : std::string_view::npos);
    const platform::LittleEndianView v(body);
    // Unlike DocStoredTabs, this builds on the record's current tabs, so several changes to one
    // paragraph add up.
    DocLoadTabs(state, styleMode ? state.styleBaseTabs : record.attrs.TabTable);
    const size_t deleted = v.U8(0);
    const size_t ranges = 1 + 2 * deleted;
    for (size_t i = 0; i < deleted && v.Has(ranges + 2 * i, 2); ++i) {
        const int32_t position = v.S16(1 + 2 * i);
        const int32_t close = v.S16(ranges + 2 * i);
        // Removes all stops within the distance, both ends included: position 720 with distance 25
        // clears 695 to 745.
        std::erase_if(state.tabs, [&](TTabWord word) {
            const int32_t at = TabWordPosition(word);
            return at >= position - close && at <= position + close;
        });
    }
    // Each deletion takes 4 bytes, 2 for the position and 2 for the distance: after two of them
    // the additions start at byte 9.
    AddStops(state, v, 1 + 4 * deleted);
    DocStoreTabs(state, record);
}
