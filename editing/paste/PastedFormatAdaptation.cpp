#include "editing/paste/PastedFormatAdaptation.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "editing/CharFormatOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteContent.h"
#include "foundation/DispatcherFlags.h"

#include <memory>

namespace {

// Paired fields: the pair is taken or left whole.
constexpr int kIndentPair[] = {pfFirstIndent, pfLeftIndent};
constexpr int kLineSpacingPair[] = {pfLineSpacing, pfLineMultiple};

bool IsPairedField(int n)
{
    return n == pfFirstIndent || n == pfLeftIndent || n == pfLineSpacing || n == pfLineMultiple;
}

bool IsDefaultParField(const TParAttrs &attrs, int n)
{
    return !IsParAttrUnset(attrs, n) && GetParAttr(attrs, n) == GetParAttr(DefaultParAttrs(), n);
}

void TakePairWhereDefault(TParAttrs &result, const TParAttrs &content, const TParAttrs &target,
                          const int (&pair)[2])
{
    if (!IsDefaultParField(content, pair[0]) || !IsDefaultParField(content, pair[1]))
        return;
    CopyParAttr(result, pair[0], target);
    CopyParAttr(result, pair[1], target);
}

// What the clip's paragraphs take from the target paragraph: the fields the clip leaves at
// the default. Its style and tab table stay its own, and so does whether it is in a table.
TParAttrs AdaptedParFormat(const TParAttrs &content, const TParAttrs &target)
{
    TParAttrs result = AllUnsetParAttrs();
    TakePairWhereDefault(result, content, target, kIndentPair);
    TakePairWhereDefault(result, content, target, kLineSpacingPair);
    for (int n = 0; n < kParAttrsFieldCount; ++n) {
        if (IsPairedField(n) || n == pfStyle || n == pfTabTable || n == pfInTable)
            continue;
        if (IsDefaultParField(content, n))
            CopyParAttr(result, n, target);
    }
    return result;
}

// What the clip's text takes from the text at the caret: size and language always, the
// font unless the clip keeps its own or the caret's is a symbol font, the rest where the
// clip has the default.
TCharAttrs AdaptedCharFormat(TDoc &doc, const TCharAttrs &content, const TCharAttrs &target)
{
    TCharAttrs result;
    ClearCharAttrs(result);
    const TCharAttrs &defaults = DefaultCharAttrs();
    for (int n = 0; n < kCharAttrCount; ++n) {
        if (n != caFont && content[n] != kUnsetCharAttr && content[n] == defaults[n])
            result[n] = target[n];
    }
    const int32_t font = target[caFont];
    const bool keepFont =
        DocDispatcherFlag(ddfSymbolsClip) ||
        (font != kUnsetCharAttr && doc.IsSymbolFont(static_cast<ObjectHandle>(font)));
    if (!keepFont)
        result[caFont] = font;
    result[caSize] = target[caSize];
    result[caLanguage] = target[caLanguage];
    return result;
}

void AdaptClip(TDoc &doc, const TTextRange &pasted, const CommonFormats &target,
               const CommonFormats &content)
{
    if (pasted.Start.Par != pasted.End.Par)
        FormatParagraphs(doc, nullptr, &pasted, AdaptedParFormat(content.Par, target.Par));
    FormatFont(doc, nullptr, &pasted, AdaptedCharFormat(doc, content.Char, target.Char), 0);
    doc.SetStateFlag(sfKeepTypingFormat, false);
}

} // namespace

CommonFormats KeepPasteTargetFormats(TDoc &doc)
{
    CommonFormats kept;
    std::unique_ptr<TCompoundFragment> paragraphs = SelectionOrCaretPar(doc);
    GetCommonParFormat(doc, paragraphs.get(), {}, kept.Par);
    ReleaseFragment(std::move(paragraphs));
    if (HasSelection(doc))
        GetCommonCharFormat(doc, &doc.Selection(), {}, kept.Char);
    else
        kept.Char = doc.TypingFormat.Typing;
    return kept;
}

bool AdaptsClipFormats()
{
    return DocDispatcherFlag(ddfPastingOwnContent) && !DocDispatcherFlag(ddfCtrlHeldForClip);
}

CommonFormats PasteContentFormats(const TDoc &temp)
{
    CommonFormats content;
    const TTextRange held = HeldRange(temp);
    GetCommonParFormat(temp, nullptr, held, content.Par);
    GetCommonCharFormat(temp, nullptr, held, content.Char);
    return content;
}

void AdaptPastedFormat(TDoc &doc, const TPasteSourceInfo &info, const TTextRange &pasted,
                       const CommonFormats &target, const CommonFormats &content)
{
    if (info.TakeCaretFormat) {
        FormatFont(doc, nullptr, &pasted, target.Char, 0);
        return;
    }
    if (AdaptsClipFormats() && !IsRangeEmpty(pasted))
        AdaptClip(doc, pasted, target, content);
}
