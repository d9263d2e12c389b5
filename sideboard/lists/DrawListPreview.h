#pragma once
// The list preview painter: a miniature of a list format (labels, indents, text lines and
// the names of the styles tied to its levels) for the gallery, the Bullets and Numbering
// dialog, the Lists page and the toolbar drop-downs.
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"
#include "sideboard/lists/ListPreviewGeometry.h"
#include "sideboard/lists/TListPreviewLayout.h"

#include <cstdint>
#include <vector>

class QImage;
class TAutoList;
class TDoc;
class TStyle;

// The list a preview shows: a list, none, or several (a selection mixing lists).
struct TPreviewedList
{
    const TAutoList *List = nullptr;
    bool Mixed = false;
};

// A style name drawn before the text line of the level it is tied to.
struct TPreviewStyleName
{
    WideString Name;
    int32_t Level = 0;
};

class TGenerateListPreviewOptions
{
public:
    const TAutoList *List = nullptr; // the document's list whose paragraphs give the labels' format
    const TStyle *Style = nullptr;   // the style whose list format is edited
    int32_t StyleIndex = -1;
    std::vector<TPreviewStyleName> StyleNames;
    bool HideStyleNames = false;
    bool UseInitialLevel = false;
    const TAutoList *StyleListBefore = nullptr;
};

// Flags of DrawListPreview.
enum : uint32_t
{
    lpDefaultMark = 1, // the "D" of a kind's default entry
    lpLabelOnly = 2,   // the label alone, centred
};

// Draws into rect of canvas. level is the current one (kPreviewNoLevel for none); layout,
// when given, receives the record of the complete preview.
void DrawListPreview(TPreviewedList list, int32_t level, TDoc &doc, uint32_t background,
                     TListPreviewLayout *layout, const TGenerateListPreviewOptions &options,
                     uint32_t flags, int32_t levelsShown, const TRect &rect, QImage &canvas);

// Every style of the document whose list is list, with its level (0 for a single-level
// list).
void CollectPreviewStyleNames(const TDoc &doc, const TAutoList &list,
                              std::vector<TPreviewStyleName> &names);
