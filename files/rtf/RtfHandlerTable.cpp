/*
 * Fills one table of word and destination handlers by passing it through each group's registration
 * in turn, so a keyword registered twice would keep the later handler; callers share that single
 * table by reference.
 */
#include "files/rtf/RtfHandlerTable.h"

#include "files/rtf/RtfPictures.h"

namespace {
RtfHandlerTable BuildTable()
{
    RtfHandlerTable table;
    AddRtfCoreHandlers(table);
    AddRtfFormattingHandlers(table);
    AddRtfFontTableHandlers(table);
    AddRtfColorTableHandlers(table);
    AddRtfStyleSheetHandlers(table);
    AddRtfListHandlers(table);
    AddRtfTableHandlers(table);
    AddRtfFieldHandlers(table);
    AddRtfBookmarkHandlers(table);
    AddRtfSectionHandlers(table);
    AddRtfStoryHandlers(table);
    AddRtfDocumentHandlers(table);
    AddRtfPictureHandlers(table);
    AddRtfShapeHandlers(table);
    return table;
}
} // namespace

RtfHandlerTable &RtfHandlers()
{
    static RtfHandlerTable table = BuildTable();
    return table;
}
