#pragma once
// ocAssignSectionProperties: one section takes another's properties and the section break between
// them goes, so the two become one section while the text before the break keeps its own paragraph.
// The Sections page, the merge-sections commands and text-to-table call it.
#include "document/TOperationCode.h"
#include "foundation/HandleTable.h"

class TDoc;

struct TAssignSectionPropertiesRequest
{
    static constexpr TOperationCode kCode = ocAssignSectionProperties;
    ObjectHandle Target = kNoHandle;
    ObjectHandle Source = kNoHandle;
};

void RegisterSectionMergeOperation();

// target and source are neighbouring sections; the break between them is removed.
void AssignSectionProperties(TDoc &doc, ObjectHandle target, ObjectHandle source);
