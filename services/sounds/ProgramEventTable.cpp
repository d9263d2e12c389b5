/*
 * Links the program's sound events, known by number, to two kinds of text. A constant array gives
 * the fixed internal names, which can be listed whole or searched by name for the id. The display
 * texts come separately from the embedded events resource, which is parsed and packed on first use
 * and then kept for later calls. The two sources share no code here, so an event added to one
 * doesn't appear in the other.
 */
#include "services/sounds/ProgramEventTable.h"

#include "embedded/Events.h"
#include "foundation/text/PackedTextTable.h"

#include <string>

namespace {

// Must stay in ascending byte order of the names, not of the ids, because FindEventByName halves
// this array. In that order digits come before capitals and capitals before the underscore, so
// TYPE_CAPSLOCK precedes TYPE_CAPS_NUM_LOCK_WARNING. An entry out of place can make itself or
// others unfindable.
constexpr TEventName kEventNames[] = {
    {9000, "ABOUT"},
    {4400, "ACTIVATEDOC"},
    {2200, "AUTOCORRECT"},
    {2065, "AUTOSAVE"},
    {2070, "AUTOSAVEDDOCSFOUND"},
    {2075, "AUTOSAVEDDOCSRESTORED"},
    {4200, "BOLD"},
    {4100, "BULLET"},
    {2660, "CALCULATE"},
    {4001, "CENTER"},
    {10140, "CLICK_URL"},
    {2040, "CLOSEDOC"},
    {1003, "CONFIRMATIONMSG"},
    {2320, "COPY"},
    {2360, "CUT"},
    {2460, "DATETIME"},
    {2300, "DELETE"},
    {10020, "DRAGDROP"},
    {2120, "EMAILDOC"},
    {1001, "ERRORMSG"},
    {220, "EXIT"},
    {10080, "FORMATBYTEMPLATE"},
    {10040, "HANDCAPTURE"},
    {10060, "HANDRELEASE"},
    {8300, "HELP"},
    {3020, "HIDEALL"},
    {1002, "INFORMATIONMSG"},
    {2520, "INS"},
    {4220, "ITALIC"},
    {4003, "JUSTIFY"},
    {4000, "LEFT"},
    {10120, "MAGNGLASS_ENLARGE"},
    {10100, "MAGNGLASS_SHRINK"},
    {2180, "MISSPELLEDWORD"},
    {13000, "MOUSE_CLICK"},
    {13100, "MOUSE_DOUBLECLICK"},
    {2000, "NEWDOC"},
    {900, "NOTIF"},
    {2020, "OPENDOC"},
    {2340, "PASTE"},
    {2080, "PRINTDOC"},
    {2100, "PRINTPREVIEW"},
    {2560, "REDO"},
    {2380, "REVOVEZEDU_APPEND"},
    {2400, "REVOVEZEDU_CLEAR"},
    {2385, "REVOVEZEDU_CUT"},
    {2420, "REVOVEZEDU_PASTE"},
    {4002, "RIGHT"},
    {11020, "RULER_CHANGEMARGIN"},
    {11040, "RULER_DRAGBOX"},
    {11080, "RULER_DRAGTABSTOP"},
    {11060, "RULER_PLACETABSTOP"},
    {2060, "SAVEDOC"},
    {200, "START"},
    {10000, "STARTDRAG"},
    {2160, "STATISTICS"},
    {11000, "TAB_SWITCH"},
    {2500, "TEXTFOUND"},
    {410, "TOOLBAR_COMBOBOX_LISTDROP"},
    {400, "TOOLBAR_DROPDOWNMENU_DROP"},
    {12400, "TYPE_BREAK"},
    {12420, "TYPE_CAPSLOCK"},
    {12470, "TYPE_CAPS_NUM_LOCK_WARNING"},
    {12000, "TYPE_DEFAULTKEY"},
    {12500, "TYPE_ENDOFLINE_WARNING"},
    {12200, "TYPE_KEY_0"},
    {12201, "TYPE_KEY_1"},
    {12202, "TYPE_KEY_2"},
    {12203, "TYPE_KEY_3"},
    {12204, "TYPE_KEY_4"},
    {12205, "TYPE_KEY_5"},
    {12206, "TYPE_KEY_6"},
    {12207, "TYPE_KEY_7"},
    {12208, "TYPE_KEY_8"},
    {12209, "TYPE_KEY_9"},
    {12100, "TYPE_KEY_A"},
    {12101, "TYPE_KEY_B"},
    {12102, "TYPE_KEY_C"},
    {12103, "TYPE_KEY_D"},
    {12104, "TYPE_KEY_E"},
    {12105, "TYPE_KEY_F"},
    {12106, "TYPE_KEY_G"},
    {12107, "TYPE_KEY_H"},
    {12108, "TYPE_KEY_I"},
    {12109, "TYPE_KEY_J"},
    {12110, "TYPE_KEY_K"},
    {12111, "TYPE_KEY_L"},
    {12112, "TYPE_KEY_M"},
    {12113, "TYPE_KEY_N"},
    {12114, "TYPE_KEY_O"},
    {12115, "TYPE_KEY_P"},
    {12116, "TYPE_KEY_Q"},
    {12117, "TYPE_KEY_R"},
    {12118, "TYPE_KEY_S"},
    {12119, "TYPE_KEY_T"},
    {12120, "TYPE_KEY_U"},
    {12121, "TYPE_KEY_V"},
    {12122, "TYPE_KEY_W"},
    {12123, "TYPE_KEY_X"},
    {12124, "TYPE_KEY_Y"},
    {12125, "TYPE_KEY_Z"},
    {12430, "TYPE_NUMLOCK"},
    {12300, "TYPE_SPACE"},
    {4240, "UNDERLINE"},
    {2540, "UNDO"},
    {2190, "VOVURAVUZ"},
    {1000, "WARNINGMSG"},
    {15000, "WRITINGTARGET"},
};

std::string_view EventTextsTable()
{
    // The static string is built once and lives until program exit, which keeps the returned view
    // valid after the function returns.
    static const std::string table = PackTextTable(ParseLocalizedTextTable(embedded::Events()));
    return table;
}

} // namespace

// The span refers to the constant array itself, so it stays valid for the whole run and lists
// events by name order.
std::span<const TEventName> EventNameTable()
{
    return kEventNames;
}

// Binary search with an exact, case-sensitive match; an unknown or empty name gives -1, which no
// entry uses as its id. With 108 entries, CONFIRMATIONMSG is compared with index 53 (START), then
// 26 (INFORMATIONMSG), then found at 12, giving 1003.
int32_t FindEventByName(std::string_view name)
{
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(std::size(kEventNames)) - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int compared = std::string_view(kEventNames[middle].name).compare(name);
        if (compared == 0)
            return kEventNames[middle].id;
        if (compared < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// Each call fills a new list that belongs to the caller; only the packed table behind it is
// reused.
std::vector<std::pair<AnsiString, int32_t>> EventDisplayTexts()
{
    std::vector<std::pair<AnsiString, int32_t>> list;
    FillListFromTextTable(EventTextsTable(), list, ptEvents);
    return list;
}
