/*
 * Turns the names a TemplateSources offers into lines for a dialog, keeping their order and
 * pairing the name Open takes with a text to show.
 */
#include "dialogs/styles/TemplateSources.h"

#include "document/TDoc.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/TextArgs.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

namespace {

constexpr const char *kTemplateLine = "Template \"%s\"";

} // namespace

std::vector<TTemplateSourceLine> TemplateSourceLines(const TemplateSources &sources,
                                                     const TDoc &active)
{
    std::vector<TTemplateSourceLine> lines;
    for (const WideString &name : sources.Names()) {
        // Case is ignored, so a path spelled differently still matches the active document. A
        // document without a path skips the comparison and drops no line.
        if (!active.Path().empty() && platform::CompareIgnoreCase(name, active.Path()) == 0)
            continue;
        const WideString inTemplates = sources.TemplateName(name);
        // A template named Letter shows as Template "Letter"; any other path is cut to its file
        // name.
        const WideString shown = inTemplates.empty()
                                     ? ExtractFileName(name)
                                     : platform::Utf8ToWide(FillTextArgs(
                                           kTemplateLine, {platform::WideToUtf8(inTemplates)}));
        lines.push_back({name, shown});
    }
    return lines;
}
