#pragma once
// The message about the instances of the selected text that the context panel shows
// above the status bar: how many were found (a link that selects them all), "so far"
// while the search goes on with a moving ellipsis, then links to its options, help and
// closing it.
#include <QString>

#include <cstdint>

class TDoc;

// The links of the message.
enum TInstancesLink : int32_t
{
    ilSelectAll = 1,
    ilOptions = 2,
    ilHelp = 3,
    ilClose = 4,
};

struct TInstancesFacts
{
    int32_t count = 0;
    bool searching = false;
    int32_t progressCounter = 0;
    bool headerFooter = false;
};

// Whether the message shows: more than one instance found, or a search that is still
// going on and has made some progress.
bool InstancesMessageShown(const TInstancesFacts &facts);
QString InstancesMessageText(const TInstancesFacts &facts);
TInstancesFacts InstancesFactsOf(const TDoc &doc);
