/*
 * Finds out which keyboard layouts the X server has, which one suits the system locale, and which
 * character the same key gives in another layout. The server query opens its own short-lived
 * connection, reads the layout names from a root window property and asks XKB which one is active.
 * Character conversion needs no server: it compiles keymaps from layout names and searches them.
 * Both use one xkb context, and compiled keymaps stay cached for the life of the program. Names
 * take the form "ru" or "ru(phonetic)" throughout, and the language lookup ignores the part in
 * brackets.
 */
#include "platform/keyboard/KeyboardLayouts.h"

#include <QLocale>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <map>
#include <memory>

namespace platform {

namespace {

struct LayoutLanguage
{
    std::string_view name;
    int32_t lcid;
};

// xkb layout names and the Windows language of each; a locale's territory picks the
// layout of the same name in lower case when it is here.
constexpr LayoutLanguage kLayoutLanguages[] = {
    {"am", 0x042B}, {"ara", 0x0401}, {"at", 0x0C07}, {"az", 0x042C},    {"be", 0x0813},
    {"bg", 0x0402}, {"br", 0x0416},  {"by", 0x0423}, {"ca", 0x0C0C},    {"ch", 0x0807},
    {"cn", 0x0804}, {"cz", 0x0405},  {"de", 0x0407}, {"dk", 0x0406},    {"ee", 0x0425},
    {"es", 0x040A}, {"fi", 0x040B},  {"fo", 0x0438}, {"fr", 0x040C},    {"gb", 0x0809},
    {"ge", 0x0437}, {"gr", 0x0408},  {"hr", 0x041A}, {"hu", 0x040E},    {"ie", 0x1809},
    {"il", 0x040D}, {"in", 0x0439},  {"ir", 0x0429}, {"is", 0x040F},    {"it", 0x0410},
    {"jp", 0x0411}, {"kr", 0x0412},  {"kz", 0x043F}, {"latam", 0x080A}, {"lt", 0x0427},
    {"lv", 0x0426}, {"mk", 0x042F},  {"mn", 0x0450}, {"mt", 0x043A},    {"nl", 0x0413},
    {"no", 0x0414}, {"pk", 0x0420},  {"pl", 0x0415}, {"pt", 0x0816},    {"ro", 0x0418},
    {"rs", 0x0C1A}, {"ru", 0x0419},  {"se", 0x041D}, {"si", 0x0424},    {"sk", 0x041B},
    {"th", 0x041E}, {"tr", 0x041F},  {"tw", 0x0404}, {"ua", 0x0422},    {"us", 0x0409},
    {"uz", 0x0443}, {"vn", 0x042A},
};

constexpr xkb_layout_index_t kFirstLayout = 0;
// The Shift bit of a shift level: levels 2 and 3 are those of AltGr, whose part of the
// shift state is not carried over.
constexpr xkb_level_index_t kShiftLevelMask = 1;

struct ContextDeleter
{
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
struct KeymapDeleter
{
    void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};
using KeymapPtr = std::unique_ptr<xkb_keymap, KeymapDeleter>;

// Created on first use and shared from then on. It is null if creation failed, so callers check it
// before compiling a keymap.
xkb_context *Context()
{
    static std::unique_ptr<xkb_context, ContextDeleter> context(
        xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    return context.get();
}

// "fr(azerty)" gives layout "fr" with variant "azerty".
KeymapPtr NewKeymap(const AnsiString &name)
{
    const size_t open = name.find('(');
    const AnsiString layout = name.substr(0, open);
    // For "fr(azerty)" the bracket is at 2 and the size is 10, so 10 - 2 - 2 = 6 characters are
    // taken; the last character is assumed to be the closing bracket.
    const AnsiString variant =
        open == AnsiString::npos ? AnsiString() : name.substr(open + 1, name.size() - open - 2);
    // The fields left null (rules, model and options) make xkbcommon use its defaults. The layout
    // and variant strings must live until the keymap is compiled, because the struct only points
    // at them.
    xkb_rule_names names{};
    names.layout = layout.c_str();
    names.variant = variant.c_str();
    return KeymapPtr(xkb_keymap_new_from_names(Context(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// Keymaps are compiled once per name; layouts do not change while the program runs.
xkb_keymap *Keymap(const AnsiString &name)
{
    static std::map<AnsiString, KeymapPtr> keymaps;
    auto it = keymaps.find(name);
    // A failed compilation is stored as null too, so a bad name is not tried again on each call.
    // The map keeps ownership, and callers must not release the pointer they get.
    if (it == keymaps.end())
        it = keymaps.emplace(name, Context() ? NewKeymap(name) : nullptr).first;
    return it->second.get();
}

char32_t CharAt(xkb_keymap *keymap, xkb_keycode_t key, xkb_level_index_t level)
{
    const xkb_keysym_t *syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, kFirstLayout, level, &syms);
    // A key level with no symbol or with several gives 0, as does a symbol without a character,
    // such as Shift itself.
    return count == 1 ? xkb_keysym_to_utf32(syms[0]) : 0;
}

struct KeyAndLevel
{
    xkb_keycode_t key;
    xkb_level_index_t level;
};

std::optional<KeyAndLevel> FindChar(xkb_keymap *keymap, char32_t c)
{
    // Goes by ascending keycode and then by level, so a character found on several keys is taken
    // from the lowest keycode, at its lowest level there.
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
         ++key) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, kFirstLayout);
        for (xkb_level_index_t level = 0; level < levels; ++level)
            if (CharAt(keymap, key, level) == c)
                return KeyAndLevel{key, level};
    }
    return std::nullopt;
}

std::vector<AnsiString> SplitNames(std::string_view text)
{
    std::vector<AnsiString> names;
    size_t start = 0;
    // Empty items are kept, because variants are matched to layouts by position: ",phonetic" gives
    // "" and "phonetic". The <= lets empty text yield one empty name and a trailing comma a final
    // empty one.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        names.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

// The root window's _XKB_RULES_NAMES: rules, model, layouts, variants and options, each
// ended by a zero byte; layouts and variants are comma-separated lists.
std::vector<AnsiString> ServerLayoutNames(xcb_connection_t *connection, xcb_window_t root)
{
    static constexpr std::string_view kAtom = "_XKB_RULES_NAMES";
    // The length is counted in 32-bit units, so up to 4096 bytes are read.
    constexpr uint32_t kMaxWords = 1024;
    // The 1 asks for the atom only if it already exists, so the query adds nothing to the server.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, kAtom.size(), kAtom.data()), nullptr);
    if (atom == nullptr)
        return {};
    xcb_get_property_reply_t *property = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, kMaxWords), nullptr);
    free(atom);
    if (property == nullptr)
        return {};
    // The value points into the reply: copied before the reply is freed.
    const std::string copy(static_cast<const char *>(xcb_get_property_value(property)),
                           static_cast<size_t>(xcb_get_property_value_length(property)));
    free(property);
    const std::string_view value(copy);
    std::vector<std::string_view> fields;
    // Stops after the variants, as the options are not needed. Empty fields still take their
    // place, which keeps the layouts at index 2.
    for (size_t start = 0; start < value.size() && fields.size() < 4;) {
        const size_t end = std::min(value.find('\0', start), value.size());
        fields.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() < 3 || fields[2].empty())
        return {};
    std::vector<AnsiString> names = SplitNames(fields[2]);
    const std::vector<AnsiString> variants =
        fields.size() > 3 ? SplitNames(fields[3]) : std::vector<AnsiString>{};
    // Layouts "us,ru" with variants ",phonetic" become "us" and "ru(phonetic)". A variant list
    // shorter than the layout list leaves the remaining names bare.
    for (size_t i = 0; i < names.size() && i < variants.size(); ++i)
        if (!variants[i].empty())
            names[i] += "(" + variants[i] + ")";
    return names;
}

// Gives the index of the layout in use, or 0, the first layout, when XKB cannot be set up or read.
// The caller must have made sure that Context() is not null.
int32_t ServerActiveLayout(xcb_connection_t *connection)
{
    // xkbcommon needs the extension set up on this connection before its other X11 calls.
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return 0;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    KeymapPtr keymap(
        xkb_x11_keymap_new_from_device(Context(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return 0;
    xkb_state *state = xkb_x11_state_new_from_device(keymap.get(), connection, device);
    if (state == nullptr)
        return 0;
    // The effective layout combines the held, latched and locked group changes, so it is the one
    // that typing uses right now.
    const auto active =
        static_cast<int32_t>(xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
    xkb_state_unref(state);
    return active;
}

} // namespace

std::optional<KeyboardLayoutList> ServerKeyboardLayouts()
{
    int screenNumber = 0;
    // xcb_connect reports failure through the connection's error state and not by a null pointer,
    // so the disconnect at the end is needed on the failure path as well.
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    std::optional<KeyboardLayoutList> layouts;
    if (xcb_connection_has_error(connection) == 0 && Context() != nullptr) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Steps to the screen the display name selects; rem reaches 0 if there are fewer screens
        // than that.
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem > 0) {
            KeyboardLayoutList list{ServerLayoutNames(connection, screens.data->root), 0};
            if (!list.names.empty()) {
                list.active = ServerActiveLayout(connection);
                // The names come from the property and the index from the live keymap, and the two
                // can disagree. An index past the list falls back to the first layout.
                if (list.active < 0 || list.active >= static_cast<int32_t>(list.names.size()))
                    list.active = 0;
                layouts = std::move(list);
            }
        }
    }
    xcb_disconnect(connection);
    return layouts;
}

AnsiString LocaleKeyboardLayout()
{
    const QString name = QLocale::system().name(); // "de_DE"
    const AnsiString territory = name.section(u'_', 1, 1).toLower().toStdString();
    const AnsiString language = name.section(u'_', 0, 0).toStdString();
    // The territory goes first: "de_AT" gives "at", not "de". For "fr_LU" there is no "lu" entry,
    // so the language supplies "fr"; when neither is listed the result is "us".
    for (const AnsiString &candidate : {territory, language})
        if (LanguageOfKeyboardLayout(candidate) != 0)
            return candidate;
    return "us";
}

// Finds the key and level that give c in the source layout and reads the same key in the target:
// "q" from "us" to "ru" gives U+0439. The character is returned unchanged if a keymap is missing,
// no key gives it, or the target key has no single character there.
char32_t CharInLayout(char32_t c, const AnsiString &source, const AnsiString &target)
{
    xkb_keymap *from = Keymap(source);
    xkb_keymap *to = Keymap(target);
    if (from == nullptr || to == nullptr)
        return c;
    const std::optional<KeyAndLevel> found = FindChar(from, c);
    if (!found)
        return c;
    // Keeps Shift and drops AltGr: level 3 becomes 1 and level 2 becomes 0.
    const char32_t result = CharAt(to, found->key, found->level & kShiftLevelMask);
    return result != 0 ? result : c;
}

int32_t LanguageOfKeyboardLayout(std::string_view name)
{
    // "fr(azerty)" is looked up as "fr"; without a bracket find gives npos and the whole name
    // stays.
    name = name.substr(0, name.find('('));
    for (const LayoutLanguage &entry : kLayoutLanguages)
        if (entry.name == name)
            return entry.lcid;
    return 0;
}

} // namespace platform
