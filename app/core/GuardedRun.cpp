/*
 * Turns whatever the work throws into one report, sent to the installed handler or, while none is
 * set, to stderr.
 */
#include "app/core/GuardedRun.h"

#include <cstdio>
#include <stdexcept>

namespace {

TExceptionHandler &Handler()
{
    static TExceptionHandler handler;
    return handler;
}

void Report(const std::exception &error)
{
    if (Handler())
        Handler()(error);
    else
        std::fprintf(stderr, "%s\n", error.what());
}

} // namespace

void SetApplicationExceptionHandler(TExceptionHandler handler)
{
    Handler() = std::move(handler);
}

void RunGuarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        Report(error);
    } catch (...) {
        // Wrapped because the handler accepts only std::exception, and a thrown int, say, has no
        // what().
        Report(std::runtime_error("Unknown error"));
    }
}
