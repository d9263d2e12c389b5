/*
 * Turns the options holder's records into the values that other layers work with.
 * DocumentOptionsFrom builds the document's share as a plain value; ApplyOptionsToLayers passes it
 * to the document host and then sets the remaining layers one by one. These are copies, so a
 * changed option reaches the document host only when ApplyOptionsToLayers runs again.
 */
#include "app/program/ProgramOptions.h"

#include "app/program/ProgramDocumentHost.h"
#include "app/program/ProgramSpelling.h"
#include "editing/CharFormatOperations.h"
#include "forms/GuiPalette.h"
#include "foundation/MeasureUnits.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/TFindReplaceModel.h"

namespace {

// The option bits handed on here, by the records that keep them.
constexpr int32_t kFlagsUpdateFieldsWhenPrinting = 0x20000000; // General/Flags
constexpr int32_t kFlagsDOnRememberViewMode = 0x10;            // General/FlagsDOn
constexpr int32_t kFlagsDOnRememberTextViewMode = 0x20;        // General/FlagsDOn
constexpr int32_t kFlagsDOnDimInactiveHeaders = 0x80;          // General/FlagsDOn
constexpr int32_t kSpotlightFollowsCaret = 0x40;               // View/Spotlight
constexpr int kApostrophesFromSettings = 2; // SetApostrophesWordClass: as the option says

} // namespace

void ApplyGuiColorScheme()
{
    // The colours are worked out before the last call hands them to the application.
    UpdateToolbarBackground();
    UpdateGuiColorScheme();
    ApplyGuiColorsToApplication();
}

DocumentOptions DocumentOptionsFrom(const TOptionsHolder &holder)
{
    const TGeneralOptions &general = holder.General;
    DocumentOptions options;
    options.TextEncoding = holder.LoadSave.TxtEncoding;
    options.LineEnd = static_cast<uint8_t>(holder.LoadSave.TxtLineEnd);
    options.UserName = general.UsrName;
    options.ViewFlags = static_cast<uint32_t>(holder.View.Flags);
    options.PreviewZoom = holder.Preview.Zoom;
    options.PreviewZoomMode = static_cast<uint8_t>(holder.Preview.ZoomKind);
    // With FlagsDOn at 0x90 the bits 0x10 and 0x80 are set and 0x20 is not: the view mode is
    // remembered, the text view mode is not, and the inactive layer is dimmed.
    options.RememberViewMode = (general.FlagsDOn & kFlagsDOnRememberViewMode) != 0;
    options.RememberTextViewMode = (general.FlagsDOn & kFlagsDOnRememberTextViewMode) != 0;
    // Tested in Flags, not in FlagsDOn like its neighbours; the mask is valid for that word only.
    options.UpdateFieldsInPreview = (general.Flags & kFlagsUpdateFieldsWhenPrinting) != 0;
    options.DimInactiveLayer = (general.FlagsDOn & kFlagsDOnDimInactiveHeaders) != 0;
    options.SpotlightFollowsCaret = (holder.View.Spotlight & kSpotlightFollowsCaret) != 0;
    // The whole words go along as well; the unsigned casts keep their bits as they are.
    options.FlagsDOn = static_cast<uint32_t>(general.FlagsDOn);
    options.FlagsDOff = static_cast<uint32_t>(general.FlagsDOff);
    options.CollapsibleHeadings = holder.Edit.ColH;
    return options;
}

void ApplyOptionsToLayers()
{
    const TOptionsHolder &holder = GetOptionsHolder();
    ProgramDocumentHost &host = ProgramDocumentHostSlot().Get();
    host.SetOptions(DocumentOptionsFrom(holder));
    host.SetDisplayUnit(static_cast<TMeasureUnit>(holder.MeasureUnit()));
    SetApostrophesWordClass(kApostrophesFromSettings,
                            (holder.General.FlagsDOff & kFlagsDOffApostrophesArePunctuation) != 0);
    SetFontSizeList(holder.General.FontSizes);
    // Null until the spelling is created. Nothing is lost by skipping it, as its Start takes the
    // options itself.
    if (ProgramSpelling *spelling = GetProgramSpelling())
        spelling->TakeOptions();
    SeriesState().HistoryLimit = holder.General.Histories;
}

void ReadSearchSettings()
{
    TFindReplaceModel::ReadStored(GetOptionsHolder().FindReplace);
}

void StoreSearchSettings()
{
    TFindReplaceModel::WriteStored(GetOptionsHolder().FindReplace);
}
