/*
 * Routes commands on pictures, tables, headers, columns and similar objects to the family that
 * runs them. ObjectCommandCarried tells from the id alone whether some family claims a command,
 * while RunObjectCommand also looks at the target document. ExecuteObjectCommand wraps that run
 * and then asks for a refresh of the user interface.
 */
#include "app/ObjectCommands.h"

#include "app/ApplyTemplateCommand.h"
#include "app/ColumnsCommand.h"
#include "app/DropCapCommands.h"
#include "app/HeaderFooterCommands.h"
#include "app/HorizontalLineCommand.h"
#include "app/MouseModeCommands.h"
#include "app/ObjectSelectionCommands.h"
#include "app/PageNumberFormatCommand.h"
#include "app/PictureCommands.h"
#include "app/PictureFormatCommand.h"
#include "app/PictureLayoutCommands.h"
#include "app/ProgramFormatPalette.h"
#include "app/SimilarFormattingCommands.h"
#include "app/TCommandManager.h"
#include "app/TableCommands.h"
#include "app/UIUpdate.h"

// This list and the dispatch in RunObjectCommand must name the same families: a new family has to
// be added to both. A true result does not promise that the command will run, since most families
// also need a target document.
bool ObjectCommandCarried(TCommandId id)
{
    return PictureCommandCarried(id) || PictureLayoutCommandCarried(id) ||
           HeaderFooterCommandCarried(id) || TableCommandCarried(id) ||
           SimilarFormattingCommandCarried(id) || MouseModeCommandCarried(id) ||
           ColumnsCommandCarried(id) || ApplyTemplateCommandCarried(id) ||
           PageNumberFormatCommandCarried(id) || DropCapCommandCarried(id) ||
           HorizontalLineCommandCarried(id) || ObjectSelectionCommandCarried(id) ||
           PictureFormatCommandCarried(id) || FormatPaletteCommandCarried(id);
}

namespace {

// The first family that claims the id runs it, and its result is final; later families are not
// tried. The document is tested before each family that takes it by reference, so with no target
// document those branches are passed over.
bool RunObjectCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    // The format palette is asked before any document test because its commands take no document.
    if (FormatPaletteCommandCarried(id))
        return ExecuteFormatPaletteCommand(id);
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
    // These three take no document here and are tried in turn without a check of the id first. The
    // first one to return true stops the chain; if none does, the command counts as not run.
    return ExecuteHeaderFooterCommand(id) || ExecuteTableCommand(id) || ExecuteMouseModeCommand(id);
}

} // namespace

bool ExecuteObjectCommand(TCommandId id)
{
    // The result is kept so that the refresh can come after the command. The refresh is requested
    // even when the command did not run.
    const bool ran = RunObjectCommand(id);
    // Menus, toolbars and panels show what the command changed.
    RequestUIUpdate();
    return ran;
}
