#pragma once
// The pages the program registers with the Control Board: for each page number a factory
// making its widget inside a host and the refresher that fills it from the active
// document. A page without an entry is "not available": its page button and menu items
// are disabled and the stored page sets stay as they are. Each page has one program-wide
// instance, made on first show and moved between the boards.
#include "foundation/settings/ControlBoardSettings.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class TDoc;

enum TControlBoardPage : int32_t
{
    cbHeadings = 0,
    cbBookmarks = 1,
    cbIndex = 2,
    cbSections = 3,
    cbStyles = 4,
    cbLists = 5,
    cbReveal = 6,
    cbSelection = 7,
    cbFindReplace = 8,
    cbFormatPalette = 9,
    cbClipLibrary = 10,
};

struct TControlBoardPageEntry
{
    std::function<QWidget *(QWidget *host)> create;
    std::function<void(QWidget &page, TDoc &doc)> refresh;
};

void RegisterControlBoardPage(int32_t page, TControlBoardPageEntry entry);
// Every entry dropped (the instances stay with their hosts).
void ClearControlBoardPages();
bool IsControlBoardPageRegistered(int32_t page);
// Null while the page is not registered.
const TControlBoardPageEntry *ControlBoardPageEntry(int32_t page);
// The page's instance, null before its first show.
QPointer<QWidget> &ControlBoardPageInstance(int32_t page);
