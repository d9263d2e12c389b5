/*
 * Builds the two parts of a link that the HTML writer can't copy straight from the document: the
 * href value, and an inline style where the run looks different from an ordinary link. Both
 * functions only compute text from their arguments and the write state.
 */
#include "files/html/HtmlLinks.h"

#include "document/TDoc.h"
#include "document/UnderlineStyle.h"
#include "files/html/HtmlVocabulary.h"
#include "files/html/HtmlWriterCss.h"
#include "foundation/FolderPaths.h"
#include "foundation/Urls.h"

AnsiString HtmlLinkTarget(const THtmlWriteState &state, const WideString &target)
{
    WideString href = target;
    if (LooksLikeUrl(target)) {
        href = EnsureUrlScheme(target);
    } else if (!target.starts_with(u"#")) {
        // A relative target is first made a full path in the output folder, then shortened if it
        // lies under the document's folder: with the document in "/docs/", "/docs/pics/a.png"
        // becomes "pics/a.png". Targets elsewhere keep the full path.
        WideString full = target;
        if (!target.starts_with(u"/"))
            full = state.OutputFolder + target;
        const WideString documentFolder = ExtractFilePath(state.Context.Doc.Path());
        href = !documentFolder.empty() && full.starts_with(documentFolder)
                   ? full.substr(documentFolder.size())
                   : full;
    }
    return HtmlEscapeAttribute(HtmlUrlPath(href));
}

AnsiString HtmlLinkStyle(const TCharAttrs &run, uint32_t linkColor, int32_t linkUnderline)
{
    const bool colorDiffers = run[caColor] != static_cast<int32_t>(linkColor);
    const bool underlined = run[caUnderline] != UnderlineNumber(TUnderlineStyle::None) &&
                            run[caUnderline] != kUnsetCharAttr;
    const bool struck = run[caStrike] == 1 || run[caDoubleStrike] == 1;
    const bool underlineDiffers = run[caUnderline] != linkUnderline;
    if (!colorDiffers && !underlineDiffers && !struck)
        return {};
    AnsiString style = " style=\"";
    if (colorDiffers)
        style += "color:" + ColorToHtml(static_cast<uint32_t>(run[caColor])) + ";";
    if (underlineDiffers || struck) {
        // Underline and strike share one property, so a struck link has to name both;
        // "line-through" alone would take the underline away.
        style += "text-decoration:";
        style += !underlined ? (struck ? "line-through" : "none")
                             : (struck ? "underline line-through" : "underline");
    }
    return style + "\"";
}
