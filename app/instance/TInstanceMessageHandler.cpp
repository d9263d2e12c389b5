/*
 * Turns a message code into a 32-bit result. Window requests are carried out at once, while
 * documents are only queued, so the sender has its answer before a file is opened.
 */
#include "app/instance/TInstanceMessageHandler.h"

#include "platform/Unicode.h"

TInstanceMessageHandler::TInstanceMessageHandler(InstanceWindow *window, bool printMode,
                                                 bool factorySettings)
    : window_(window), printMode_(printMode), factorySettings_(factorySettings)
{
}

uint32_t TInstanceMessageHandler::Answer(uint32_t code, const AnsiString &payload)
{
    // Tested before the code, so even icQueryInstance gets 0 and no document is queued while
    // printing or busy.
    if (printMode_ || (window_ && window_->Busy()))
        return 0;
    switch (code) {
    case icBringToFront:
        if (window_)
            window_->BringToFront();
        return 0;
    case icQueryInstance:
        return 1;
    case icOpenDocument:
    case icPrintDocument:
        // The code is queued with the name to keep printing apart from opening.
        if (!payload.empty())
            queuedFiles_.push_back({platform::Utf8ToWide(payload), code});
        return 0;
    case icIsMinimized:
        return window_ && window_->IsMinimized() ? 1 : 0;
    case icMinimize:
        if (window_)
            window_->Minimize();
        return 0;
    case icFactorySettings:
        return factorySettings_ ? 1 : 0;
    default:
        return 0;
    }
}
