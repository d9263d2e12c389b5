/*
 * Decides which model list the paragraphs of a text:list belong to, then walks the content with
 * that choice in the state. ListLevel is -1 outside lists, so the outermost list raises it to 0
 * and picks the list, while nested ones just go a level deeper. Lists made here are recorded in
 * state.Lists with their id, style name and relative indent bits, which later lists and indent
 * queries look up.
 */
#include "wordformats/odt/OdtLists.h"

#include "wordformats/odt/OdtBody.h"
#include "wordformats/odt/OdtListStyles.h"
#include "wordformats/odt/OdtProperties.h"

namespace {

constexpr int32_t kMaxListDepth = 9;

const TOdtList *FindList(ObjectHandle handle, const TOdtReadState &state)
{
    for (const TOdtList &list : state.Lists)
        if (list.Handle == handle)
            return &list;
    return nullptr;
}

// The list of the nearest paragraph before this one whose list came from the style; any
// list when the element names no style.
ObjectHandle ListToContinueNumbering(const AnsiString &styleName, const TOdtReadState &state)
{
    // The search starts one before the last paragraph, which is the current one. Lists not
    // recorded in state.Lists, such as the outline numbering, are passed over.
    for (int32_t i = OdtParCount(state) - 2; i >= 0; --i) {
        const auto handle = static_cast<ObjectHandle>(OdtParAt(i, state).Attrs().List);
        if (handle == kNoHandle || handle == static_cast<ObjectHandle>(kUnsetParAttr))
            continue;
        const TOdtList *list = FindList(handle, state);
        if (list && (styleName.empty() || list->StyleName == styleName))
            return handle;
    }
    return kNoHandle;
}

ObjectHandle ChooseList(const TXML *element, TOdtReadState &state)
{
    const AnsiString styleName = OdtAttribute(element, "text:style-name");
    const AnsiString id = OdtAttribute(element, "xml:id");
    if (!state.Lists.empty() && TXML::AttributeEquals(element, "text:continue-numbering", "true"))
        if (const ObjectHandle handle = ListToContinueNumbering(styleName, state);
            handle != kNoHandle)
            return handle;
    AnsiString continued;
    if (TXML::GetAttribute(element, "text:continue-list", continued) && !continued.empty()) {
        // The latest list with that id wins. It then takes this element's id, so if list b
        // continues a, a later list finds it as b and no longer as a.
        for (auto it = state.Lists.rbegin(); it != state.Lists.rend(); ++it)
            if (it->Id == continued) {
                if (!id.empty())
                    it->Id = id;
                return it->Handle;
            }
        // An unknown id gives no list, and the items are then read as plain text.
        return kNoHandle;
    }
    auto list = std::make_unique<TAutoList>();
    TOdtList made;
    made.Id = id;
    made.StyleName = styleName;
    if (!styleName.empty())
        made.RelativeIndentLevels = OdtFillListFromStyle(*list, styleName, state);
    made.Handle = state.Doc.AddList(std::move(list));
    state.Lists.push_back(made);
    return made.Handle;
}

} // namespace

void OdtReadList(TXML *element, TOdtReadState &state)
{
    // A list in a text box is met while its paragraph is still open, so it is put off together
    // with its box.
    if (state.InsideParagraph) {
        state.Deferred.push_back({element, state.TextBox});
        return;
    }
    const ObjectHandle saved = state.CurrentList;
    if (++state.ListLevel == 0)
        state.CurrentList = ChooseList(element, state);
    OdtWalk(element, state);
    --state.ListLevel;
    state.CurrentList = saved;
}

void OdtReadListItem(TXML *element, TOdtReadState &state)
{
    // Levels 0 to 8 mark their items; deeper content is still read, but starts no item.
    if (state.CurrentList == kNoHandle || state.ListLevel >= kMaxListDepth) {
        OdtWalk(element, state);
        return;
    }
    const bool saved = state.ItemStart;
    state.ItemStart = true;
    OdtWalk(element, state);
    state.ItemStart = saved;
}

bool OdtRelativeIndentLevel(ObjectHandle list, int32_t level, const TOdtReadState &state)
{
    // The level is checked before the shift, and a list that is not recorded counts as not
    // relative.
    const TOdtList *found = FindList(list, state);
    return found && level >= 0 && level < kMaxListDepth &&
           (found->RelativeIndentLevels & (1u << level)) != 0;
}

void OdtResolveLabelSize(TListLevel &level, const TOdtReadState &state)
{
    level.LabelFormat[caSize] = OdtResolveSize(level.LabelFormat[caSize], state.ParFormat[caSize]);
}
