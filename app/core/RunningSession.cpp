/*
 * Holds the running session as two pointers that are not owned, so the session must clear them
 * before its objects go away.
 */
#include "app/core/RunningSession.h"

#include "services/dispatcher/TDocDispatcher.h"

namespace {

TDocDispatcher *sessionDispatcher = nullptr;
SessionWindows *sessionWindows = nullptr;

} // namespace

void SetRunningSession(TDocDispatcher *dispatcher, SessionWindows *windows)
{
    sessionDispatcher = dispatcher;
    sessionWindows = windows;
}

std::vector<TDoc *> OpenDocumentList()
{
    std::vector<TDoc *> docs;
    // With no dispatcher the count is 0, so the loop never reaches the null pointer and the list
    // is empty.
    for (int32_t i = 0; i < OpenDocumentCount(); ++i)
        docs.push_back(sessionDispatcher->Document(i));
    return docs;
}

int32_t OpenDocumentCount()
{
    return sessionDispatcher ? sessionDispatcher->DocumentCount() : 0;
}

TDocDispatcher *RunningDocumentDispatcher()
{
    return sessionDispatcher;
}

SessionWindows *RunningSessionWindows()
{
    return sessionWindows;
}
