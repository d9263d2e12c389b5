/*
 * Drives the load of an ODT package from opening it to its metadata. One read state is built over
 * the load context and carries the parsed roots, style lists and flags from step to step. The
 * order matters: style lists are bound first, the settings are read before the styles, the styles
 * before the text, and the passes that mend the text end and link outline targets run once the
 * whole text is in. When only the properties are wanted, everything but the metadata is skipped.
 */
#include "wordformats/odt/OdtReader.h"

#include "files/LoadStateFlags.h"
#include "files/LoaderPackage.h"
#include "files/ReaderToolkit.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtBody.h"
#include "wordformats/odt/OdtFinish.h"
#include "wordformats/odt/OdtPackage.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtStyles.h"

#include <algorithm>

namespace {

constexpr int32_t kDefaultZoom = 100;
constexpr int32_t kMaxZoom = 500;
constexpr int32_t kMinZoom = 10;

// A missing item comes back as the empty node, so these lookups can be chained without tests in
// between.
TXML *ConfigItem(TXML *parent, std::u16string_view name)
{
    return TXML::FindChildWithAttribute(parent, "config:config-item", "config:name", name);
}

TXML *ConfigSet(TXML *settings, std::u16string_view name)
{
    return TXML::FindChildWithAttribute(TXML::FindChild(settings, "office:settings"),
                                        "config:config-item-set", "config:name", name);
}

int32_t ItemInt(TXML *item, int32_t def)
{
    return XmlInt(platform::WideToUtf8(OdtElementText(item)), def);
}

void ReadSettings(TOdtReadState &state)
{
    TXML *settings = OdtParsePart(u"settings.xml", false, false, state);
    TXML *view = TXML::FindChild(
        TXML::FindChildWithAttribute(ConfigSet(settings, u"ooo:view-settings"),
                                     "config:config-item-map-indexed", "config:name", u"Views"),
        "config:config-item-map-entry");
    if (view != TXML::EmptyNode()) {
        constexpr uint8_t kModes[] = {zmPercent, zmTextWidth, zmWholePage, zmPageWidth};
        const int32_t type = ItemInt(ConfigItem(view, u"ZoomType"), 0);
        // ZoomType 1 to 3 picks a fitted mode; 0 and unknown numbers fall back to a plain
        // percentage.
        state.Doc.SetZoomMode(type >= 1 && type <= 3 ? kModes[type] : kModes[0]);
        state.Doc.SetZoom(
            std::clamp(ItemInt(ConfigItem(view, u"ZoomFactor"), kDefaultZoom), kMinZoom, kMaxZoom));
    }
    TXML *tabs =
        ConfigItem(ConfigSet(settings, u"ooo:configuration-settings"), u"TabsRelativeToIndent");
    // Anything but "false" counts as true, also when the item or the whole part is missing.
    state.TabsRelativeToIndent = OdtElementText(tabs) != u"false";
}

void BindStyleLists(TOdtReadState &state)
{
    TLoadContext &context = state.Context;
    state.CommonParStyles.List = &context.Doc.Styles();
    state.CommonTextStyles.List = &context.FileStyles;
    state.AutoParStyles.List = &state.AutoParList;
    state.AutoTextStyles.List = &state.AutoTextList;
    // Styles the document already holds are not the file's: no name in the file finds them.
    for (TOdtStyles *styles : {&state.CommonParStyles, &state.CommonTextStyles}) {
        // Info must run parallel to List, so each style already there gets a blank entry. Without
        // them the file's first style would be paired with the wrong index.
        TOdtStyleInfo none;
        ClearCharAttrs(none.OwnChar);
        ClearParAttrs(none.OwnPar);
        styles->Info.assign(static_cast<size_t>(styles->List->Count()), none);
    }
}

void ReadMeta(TOdtReadState &state)
{
    TXML *meta = OdtParsePart(u"meta.xml", false, false, state);
    state.ReadingMeta = true;
    // The walk of the metadata starts from depth zero, whatever the body left behind.
    state.WalkDepth = 0;
    OdtWalk(TXML::FindChild(meta, "office:meta"), state);
    state.ReadingMeta = false;
}

void ReadBody(TOdtReadState &state)
{
    // Only content.xml is required; without styles.xml the text is still read.
    state.ContentRoot = OdtParsePart(u"content.xml", true, true, state);
    state.StylesRoot = OdtParsePart(u"styles.xml", true, false, state);
    ReadSettings(state);
    OdtReadStyles(state);
    // The text starts from default character attributes, not from what reading the styles left in
    // the state.
    SetDefaultCharAttrs(state.CurrentFormat);
    OdtWalk(TXML::FindChild(TXML::FindChild(state.ContentRoot, "office:body"), "office:text"),
            state);
    LoaderCloseOpenFields(state.Context);
}

} // namespace

bool ReadOdtFile(TLoadContext &context)
{
    if (!LoaderOpenPackage(context))
        return false;
    TOdtReadState state(context);
    BindStyleLists(state);
    if (!context.Doc.StateFlag(sfPropertiesOnly)) {
        ReadBody(state);
        OdtFixTextEnd(state);
        OdtLinkOutlineTargets(state);
        // Chapter fields are resolved after the whole text is read, and only when one was met.
        if (state.ChapterFieldSeen)
            OdtResolveChapterFields(state);
    }
    ReadMeta(state);
    return true;
}
