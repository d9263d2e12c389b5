#pragma once
// What the program installs to lay out and paint its documents, installed around the
// tool's documents, which have no window: line layout measuring in the service bitmap,
// the documents' answers to line painting, layout's pages without a caret or scrolling,
// and the editing answers (paragraph borders ask them for their groups). A service left
// out would make some documents lay out differently here, or not at all. The colours
// are the standard ones (white paper, black automatic text) without a margin tint.
#include "editing/DocumentEditingAnswers.h"
#include "foundation/TColorManager.h"
#include "foundation/TColorScheme.h"
#include "foundation/TFontManager.h"
#include "foundation/TServiceBitmap.h"
#include "layout/DocumentPaintSession.h"
#include "layout/LineLayoutEngine.h"
#include "layout/TDocLineContext.h"
#include "tests/support/QuietPageLayout.h"

class RenderingServices
{
public:
    RenderingServices() : lineLayout_(ServiceBitmap().DC(), lineContext_)
    {
        InstallLineLayout(&lineLayout_);
        InstallLinePaintContext(&paintContext_);
        SetDocumentEditing(&editing_);
        DocumentUnitStartup(EnglishUnitedStates, FontManager().DefaultFont());
        TColorScheme scheme = BuiltInDefaultScheme();
        scheme.Slots[csPageMargin] = UnsetSchemeColor;
        ColorManager().CurrentPalette().Resolve(scheme);
        ColorManager().UseCurrentPalette();
    }
    ~RenderingServices()
    {
        SetDocumentEditing(nullptr);
        InstallLinePaintContext(nullptr);
        InstallLineLayout(nullptr);
    }
    RenderingServices(const RenderingServices &) = delete;
    RenderingServices &operator=(const RenderingServices &) = delete;

private:
    static constexpr int32_t EnglishUnitedStates = 0x0409;

    TDocLineContext lineContext_;
    LineLayoutEngine lineLayout_;
    DocumentPaintContext paintContext_;
    QuietPageLayout pageLayout_;
    DocumentEditingAnswers editing_;
};
