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

// Data of ocChangeSectionBreak: int32_t paragraph, Arg1: uint8_t kind. ocSameAsPrevious: none.
// ocUpdateSelectedFields: Data a std::vector<ObjectHandle>, Arg1 uint8_t type, Arg2
// std::vector<WideString>. ocChangeDocumentProperties: Data a TDocProps.
void RegisterSectionOperations();
