#include "files/rtf/RtfHandlerTable.h"

namespace {
RtfHandlerTable BuildTable()
{
    RtfHandlerTable table;
    AddRtfCoreHandlers(table);
    return table;
}
} // namespace

RtfHandlerTable &RtfHandlers()
{
    static RtfHandlerTable table = BuildTable();
    return table;
}
