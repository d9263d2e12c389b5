#pragma once
// The Find/Replace dialog without its widgets: the page, the display rules of its
// controls, typed tabs, the histories, the scope caption and the find actions by command.
// It holds the program's search settings (SearchSettings) and series state (SeriesState).
#include "platform/StringTypes.h"
#include "sideboard/find/SearchCodes.h"

#include <cstdint>
#include <vector>

class TDoc;
class FindUi;
struct TFindReplaceOptions;

enum TFindPage : uint8_t
{
    fpFind = 0,
    fpReplace = 1,
};

// The actions of commands 3645-3648, by id - 3645.
enum TFindAction : int32_t
{
    faFindNext = 0,
    faReplaceNext = 1,
    faRepeat = 2,
    faReplaceAll = 3,
};

struct TScopeCaption
{
    AnsiString Caption;
    bool StripVisible = false; // "Search:" with its two choices
    bool SelectionChosen = false;
};

class TFindReplaceModel
{
public:
    uint8_t Page = fpFind;

    // With wildcards the whole-words box shows unchecked and disabled; its bit stays.
    bool WholeWordsShownChecked() const;
    bool WholeWordsEnabled() const;
    // Closing more options unchecks both format boxes, clearing both formats.
    void SetMoreOptions(bool more);
    void SetFindFormatChecked(bool checked);
    void SetReplaceFormatChecked(bool checked);
    void ClearHistories();
    TScopeCaption ScopeCaption(TDoc &doc) const;
    // The indices in SpecialCodeTable of the entries a box may hold, in table order.
    static std::vector<int32_t> SpecialSymbols(bool replaceBox);

    // Section "FindReplace": the option bits, more options and the two histories.
    static void ReadStored(const TFindReplaceOptions &stored);
    static void WriteStored(TFindReplaceOptions &stored);

    // Runs the action, or returns the page the dialog should open on (-1: none).
    int32_t RunFindAction(TDoc &doc, FindUi &ui, int32_t action, bool panelVisible);
};

TFindReplaceModel &GetFindReplaceModel();

// Every typed tab becomes "^t"; cursor moves by the length difference.
WideString ConvertTypedTabs(const WideString &text, int32_t &cursor);
