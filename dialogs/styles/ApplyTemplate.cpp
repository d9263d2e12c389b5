/*
 * Gives one document the page setup of another's first section and a copy of its styles. Both
 * changes run between one begin and end of an own operation, the styles by way of a separate style
 * list info.
 */
#include "dialogs/styles/ApplyTemplate.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "editing/OwnOperation.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/PageSettingsOperations.h"

namespace {

constexpr TOperationName kApplyTemplateName = 36;

std::unique_ptr<TFormatStyleListInfo> StylesWithSource(const TDoc &doc, const TDoc &source)
{
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    TImportStylesInfo import;
    import.Options = isReplaceSameName;
    import.Source = &source.Styles();
    // Queues the index of each source style, so the whole list is imported.
    for (int32_t i = 0; i < source.Styles().Count(); ++i)
        import.Queue.push_back(i);
    info->Styles.ImportStyles(import, {}, false);
    return info;
}

} // namespace

bool ApplyDocumentTemplate(TDoc &doc, const TDoc &source)
{
    // Tested before the operation begins, since front() needs at least one section.
    if (source.Sections().empty())
        return false;
    BeginOwnOperation(doc, kApplyTemplateName);
    TTextRange whole{};
    MakeDocumentRange(doc, whole);
    ChangePageSettings(doc, source.Sections().front()->PageSetup, whole);
    ApplyStyleListInfo(doc, nullptr, &whole, StylesWithSource(doc, source));
    return EndOwnOperation(doc);
}
