/*
 * Gathers the picture, table, section, header, template, mouse mode and similar command families
 * behind one test and one entry point. ExecuteObjectCommand passes an id to RunObjectCommand,
 * which picks the family by its carried test and returns that family's result, then asks for a UI
 * update.
 */
#include "app/commands/format/ObjectCommands.h"

#include "app/commands/edit/ObjectSelectionCommands.h"
#include "app/commands/edit/SimilarFormattingCommands.h"
#include "app/commands/file/ApplyTemplateCommand.h"
#include "app/commands/format/ColumnsCommand.h"
#include "app/commands/format/HeaderFooterCommands.h"
#include "app/commands/format/MouseModeCommands.h"
#include "app/commands/format/PageNumberFormatCommand.h"
#include "app/commands/format/SectionPanelCommands.h"
#include "app/commands/format/TableCommands.h"
#include "app/commands/insert/DropCapCommands.h"
#include "app/commands/insert/HorizontalLineCommand.h"
#include "app/commands/insert/PictureCommands.h"
#include "app/commands/insert/PictureFormatCommand.h"
#include "app/commands/insert/PictureLayoutCommands.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/boards/ProgramFormatPalette.h"

bool ObjectCommandCarried(TCommandId id)
{
    // Each family listed here also needs its call in RunObjectCommand, or its ids are accepted but
    // never run.
    return PictureCommandCarried(id) || PictureLayoutCommandCarried(id) ||
           HeaderFooterCommandCarried(id) || TableCommandCarried(id) ||
           SimilarFormattingCommandCarried(id) || MouseModeCommandCarried(id) ||
           ColumnsCommandCarried(id) || ApplyTemplateCommandCarried(id) ||
           PageNumberFormatCommandCarried(id) || DropCapCommandCarried(id) ||
           HorizontalLineCommandCarried(id) || ObjectSelectionCommandCarried(id) ||
           PictureFormatCommandCarried(id) || FormatPaletteCommandCarried(id) ||
           SectionPanelCommandCarried(id);
}

namespace {

bool RunObjectCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    // The palette commands come before the tests of the document, so they run without one.
    if (FormatPaletteCommandCarried(id))
        return ExecuteFormatPaletteCommand(id);
    // From here to the section panel, a missing document skips the family and the id falls through
    // to the last line.
    if (doc && PictureCommandCarried(id))
        return ExecutePictureCommand(*doc, id);
    if (doc && ObjectSelectionCommandCarried(id))
        return ExecuteObjectSelectionCommand(*doc, id);
    if (doc && PictureFormatCommandCarried(id))
        return ExecutePictureFormatCommand(*doc, id);
    if (doc && PictureLayoutCommandCarried(id))
        return ExecutePictureLayoutCommand(*doc, id);
    if (doc && SimilarFormattingCommandCarried(id))
        return ExecuteSimilarFormattingCommand(*doc, id);
    if (doc && ColumnsCommandCarried(id))
        return ExecuteColumnsCommand(*doc);
    if (doc && ApplyTemplateCommandCarried(id))
        return ExecuteApplyTemplateCommand(*doc);
    if (doc && HorizontalLineCommandCarried(id))
        return ExecuteHorizontalLineCommand(*doc, id);
    if (doc && DropCapCommandCarried(id))
        return ExecuteDropCapCommand(*doc, id);
    if (doc && PageNumberFormatCommandCarried(id))
        return ExecutePageNumberFormatCommand(*doc, id);
    if (doc && SectionPanelCommandCarried(id))
        return ExecuteSectionPanelCommand(*doc, id);
    // These three take only the id and return false when it is not theirs, so the first that runs
    // it ends the chain. Mouse mode switches work even with no target document.
    return ExecuteHeaderFooterCommand(id) || ExecuteTableCommand(id) || ExecuteMouseModeCommand(id);
}

} // namespace

bool ExecuteObjectCommand(TCommandId id)
{
    // The result is kept so that the update is requested in either case, also when no family ran
    // the id.
    const bool ran = RunObjectCommand(id);
    // Menus, toolbars and panels show what the command changed.
    RequestUIUpdate();
    return ran;
}
