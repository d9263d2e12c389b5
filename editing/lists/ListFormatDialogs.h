#pragma once
// What the list operations ask of the user: whether to adjust a style's list instead of
// formatting its paragraphs directly, and the Bullets and Numbering dialog for a style's
// list. The program installs the dialog; without it the answers are Cancel's.
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class TAutoList;
class TDoc;

// The dialog's answer on OK: a list of the document, or a new definition, or neither
// (the style is to have no list), and the level.
struct TListFormatChoice
{
    ObjectHandle DocumentList = kNoHandle;
    std::unique_ptr<TAutoList> NewList;
    int32_t Level = 0;
};

class ListFormatDialogs
{
public:
    virtual ~ListFormatDialogs() = default;
    // The style-controlled confirmation, message already formatted; true for Yes.
    virtual bool AskYesNo(const WideString & /*message*/) { return false; }
    // False on Cancel. The caption names the style.
    virtual bool ShowListFormatDialog(TDoc & /*doc*/, ObjectHandle /*list*/, int32_t /*level*/,
                                      const WideString & /*caption*/, int32_t /*styleIndex*/,
                                      TListFormatChoice & /*choice*/)
    {
        return false;
    }
};

ServiceSlot<ListFormatDialogs> &ListFormatDialogsSlot();
