#pragma once
// Section breaks, the Same as Previous link of headers and footers, new codes of chosen
// fields and the document properties (ocChangeSectionBreak, ocSameAsPrevious,
// ocUpdateSelectedFields and ocChangeDocumentProperties).
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// ocChangeSectionBreak: the section that paragraph par ends takes the break kind (TSectionBreak);
// the same kind, or a paragraph that ends no section, records nothing.
void ChangeSectionBreak(TDoc &doc, int32_t par, uint8_t kind);
// ocSameAsPrevious: a header or footer the edited page's section shares becomes the section's own
// copy; its own one is deleted and the previous section's is edited instead.
void SameAsPrevious(TDoc &doc);
// Whether the edited header or footer is one the edited page's section shares with an
// earlier section (the checked state of Same as Previous).
bool EditedHeaderFooterIsShared(TDoc &doc);
// ocUpdateSelectedFields: each field gets the type and the code of its keyword and its switches
// (one per field, possibly empty), and is updated; last field first.
void UpdateSelectedFields(TDoc &doc, const std::vector<ObjectHandle> &fields, uint8_t type,
                          const std::vector<WideString> &switches);
// ocChangeDocumentProperties.
void ChangeDocumentProperties(TDoc &doc, const TDocProps &props);

struct TChangeSectionBreakRequest
{
    static constexpr TOperationCode kCode = ocChangeSectionBreak;
    int32_t Par = 0;
    uint8_t Kind = 0; // TSectionBreak
};

struct TSameAsPreviousRequest
{
    static constexpr TOperationCode kCode = ocSameAsPrevious;
};

struct TUpdateSelectedFieldsRequest
{
    static constexpr TOperationCode kCode = ocUpdateSelectedFields;
    std::vector<ObjectHandle> Fields{};
    uint8_t Type = 0;
    std::vector<WideString> Switches{};
};

struct TChangeDocumentPropertiesRequest
{
    static constexpr TOperationCode kCode = ocChangeDocumentProperties;
    TDocProps Properties{};
};

void RegisterSectionOperations();
