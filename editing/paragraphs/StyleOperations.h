#pragma once
// Paragraph styles (ocApplyStyle, ocApplyStyleListInfo and ocUpdateStyleFromSelection): applying a
// style to the paragraphs of a selection, installing an edited style list with its re-styling of
// the document, and redefining a style from the selection.
#include "document/TCharAttrs.h"
#include "document/TOperationCode.h"
#include "document/TParAttrs.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TFormatStyleListInfo.h"

#include <cstdint>
#include <memory>
#include <optional>

class TDoc;

// sfKeepListIndents: re-styling after a list change leaves first-line and left indents alone.
constexpr uint8_t sfKeepListIndents = 138;

// complete: the style's whole format, keeping what the text formats directly where the
// style does not set it; else only the style number. The overrides, when given, stand
// in for the style's resolved formats.
void ApplyStyle(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                int32_t index, uint8_t complete, const TCharAttrs *charOverride,
                const TParAttrs *parOverride);
void ApplyStyleListInfo(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                        std::unique_ptr<TFormatStyleListInfo> info);
// index -1: the style common to the selection's paragraphs; mode non-zero gives the
// restyled paragraphs the style's complete formats.
void UpdateStyleFromSelection(TDoc &doc, int32_t index, uint8_t mode);

// The style redefined from the selection, the restyled paragraphs taking its complete
// formats.
struct TUpdateStyleFromSelectionRequest
{
    static constexpr TOperationCode kCode = ocUpdateStyleFromSelection;
    int32_t Style = -1; // -1: the style common to the selection's paragraphs
};

// The style applied to the selection's paragraphs, completely when Complete is non-zero.
struct TApplyStyleRequest
{
    static constexpr TOperationCode kCode = ocApplyStyle;
    std::optional<int32_t> Style{}; // none applies nothing
    uint8_t Complete = 0;
};

// An edited style list installed with the re-styling of the document; the operation takes
// the info over.
struct TApplyStyleListInfoRequest
{
    static constexpr TOperationCode kCode = ocApplyStyleListInfo;
    std::unique_ptr<TFormatStyleListInfo> Info; // none changes nothing
};
