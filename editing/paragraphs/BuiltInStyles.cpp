/*
 * Supplies a document with built-in styles it lacks. ImportBuiltInStyles works on the style list
 * of a TFormatStyleListInfo, first from the templates in order, then from the default set, and
 * applies that list once if something was added. The template source is a replaceable service, and
 * its null object leaves only the default set.
 */
#include "editing/paragraphs/BuiltInStyles.h"

#include "document/TDoc.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TImportStylesInfo.h"
#include "document/styles/TStyleManager.h"
#include "editing/paragraphs/StyleOperations.h"
#include "platform/ServiceSlotListing.h"

#include <memory>

namespace {

// Stands before templateSlot because the slot is built with a reference to it.
TemplateStyleSource noTemplates;
ServiceSlot<TemplateStyleSource> templateSlot =
    ServiceSlot<TemplateStyleSource>::Optional("template style source", noTemplates);

// Queues the styles of ids the template has and the list lacks (or all it has, replacing);
// true when any was imported.
bool ImportFromTemplate(TStyleList &styles, const StyleTemplate &from,
                        const std::vector<TBuiltInStyleId> &ids)
{
    TImportStylesInfo import;
    import.Source = from.Styles;
    import.Options = from.Replace ? isReplaceSameName : 0;
    for (TBuiltInStyleId id : ids) {
        const int32_t index = from.Styles->FindBuiltIn(id);
        // A style brought in by an earlier template counts as present, so a later one supplies it
        // again only when it replaces.
        if (index >= 0 && (from.Replace || styles.FindBuiltIn(id) < 0))
            import.Queue.push_back(index);
    }
    return !import.Queue.empty() && styles.ImportStyles(import, {}, false);
}

bool AddFromDefaults(TStyleList &styles, TBuiltInStyleId id)
{
    const TStyleList &defaults = StyleManager().DefaultList();
    const int32_t source = defaults.FindBuiltIn(id);
    if (styles.FindBuiltIn(id) >= 0 || source < 0)
        return false;
    auto style = std::make_unique<TStyle>(&styles, defaults[source]);
    // Base and Next are style indexes, and those copied from the default set do not fit this list:
    // the copy gets no base and is followed by itself.
    style->Base = -1;
    const int32_t index = styles.AddStyle(std::move(style));
    styles[index].Next = index;
    return true;
}

} // namespace

ServiceSlot<TemplateStyleSource> &TemplateStyleSourceSlot()
{
    return templateSlot;
}
QM_LIST_SLOT(TemplateStyleSourceSlot)

TemplateStyleSource &GetTemplateStyleSource()
{
    return templateSlot.Get();
}

void ImportBuiltInStyles(TDoc &doc, const std::vector<TBuiltInStyleId> &ids,
                         const std::vector<StyleTemplate> &templates)
{
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    bool added = false;
    for (const StyleTemplate &from : templates)
        if (from.Styles)
            added |= ImportFromTemplate(info->Styles, from, ids);
    for (TBuiltInStyleId id : ids)
        added |= AddFromDefaults(info->Styles, id);
    if (added)
        ApplyStyleListInfo(doc, nullptr, nullptr, std::move(info));
}

void ImportBuiltInStylesFromFormatTemplate(TDoc &doc, const std::vector<TBuiltInStyleId> &ids)
{
    bool lacking = false;
    for (TBuiltInStyleId id : ids)
        lacking |= doc.Styles().FindBuiltIn(id) < 0;
    if (!lacking)
        return;
    // The holder must outlive the import, which reads its styles through a plain pointer. Without
    // a template that pointer is null and is skipped, leaving the default set.
    const std::unique_ptr<TemplateStyles> format = GetTemplateStyleSource().OpenFormatTemplate(doc);
    ImportBuiltInStyles(doc, ids, {{format ? &format->Styles() : nullptr, false}});
}
