#include "app/instance/TInstanceMessageHandler.h"

#include "platform/Unicode.h"

#include <utility>

namespace {
bool Ask(const std::function<bool()> &query)
{
    return query && query();
}

void Run(const std::function<void()> &action)
{
    if (action)
        action();
}
} // namespace

TInstanceMessageHandler::TInstanceMessageHandler(TInstanceWindowHooks hooks, bool printMode,
                                                 bool factorySettings)
    : hooks_(std::move(hooks)), printMode_(printMode), factorySettings_(factorySettings)
{
}

uint32_t TInstanceMessageHandler::Answer(uint32_t code, const AnsiString &payload)
{
    if (printMode_ || Ask(hooks_.busy))
        return 0;
    switch (code) {
    case icBringToFront:
        Run(hooks_.bringToFront);
        return 0;
    case icQueryInstance:
        return 1;
    case icOpenDocument:
    case icPrintDocument:
        if (!payload.empty())
            queuedFiles_.push_back({platform::Utf8ToWide(payload), code});
        return 0;
    case icIsMinimized:
        return Ask(hooks_.isMinimized) ? 1 : 0;
    case icMinimize:
        Run(hooks_.minimize);
        return 0;
    case icFactorySettings:
        return factorySettings_ ? 1 : 0;
    default:
        return 0;
    }
}
