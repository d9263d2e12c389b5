#pragma once
// The shown texts of the page-dependent fields of the header or footer edited in place,
// taken when an operation begins and when it is committed. Between operations those
// texts follow the page the header is shown for, so undo and redo first put back the
// texts that the operation's records were made with.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <utility>
#include <vector>

struct FieldTextSnapshot
{
    ObjectHandle HeaderFooter = kNoHandle; // none: no header or footer was edited
    std::vector<std::pair<ObjectHandle, WideString>> Texts;
};
