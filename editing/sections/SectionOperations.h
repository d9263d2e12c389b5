#pragma once
// Section breaks, the Same as Previous link of headers and footers, new codes of chosen
// fields and the document properties (codes 43, 44, 50 and 79).
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// Code 43: the section that paragraph par ends takes the break kind (TSectionBreak); the
// same kind, or a paragraph that ends no section, records nothing.
void ChangeSectionBreak(TDoc &doc, int32_t par, uint8_t kind);
// Code 44: a header or footer the edited page's section shares becomes the section's own
// copy; its own one is deleted and the previous section's is edited instead.
void SameAsPrevious(TDoc &doc);
// Whether the edited header or footer is one the edited page's section shares with an
// earlier section (the checked state of Same as Previous).
bool EditedHeaderFooterIsShared(TDoc &doc);
// Code 50: each field gets the type and the code of its keyword and its switches (one
// per field, possibly empty), and is updated; last field first.
void UpdateSelectedFields(TDoc &doc, const std::vector<ObjectHandle> &fields, uint8_t type,
                          const std::vector<WideString> &switches);
// Code 79.
void ChangeDocumentProperties(TDoc &doc, const TDocProps &props);

// Data of code 43: int32_t paragraph, Arg1: uint8_t kind. Code 44: none. Code 50: Data a
// std::vector<ObjectHandle>, Arg1 uint8_t type, Arg2 std::vector<WideString>. Code 79:
// Data a TDocProps.
void RegisterSectionOperations();
