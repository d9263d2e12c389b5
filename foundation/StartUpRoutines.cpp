/*
 * Runs start-up routines in the order added and clean-up routines in reverse, so the last
 * registered is cleaned up first. Running empties neither list.
 */
#include "foundation/StartUpRoutines.h"

#include <utility>

void StartUpRoutines::AddStartUp(Routine routine)
{
    startUp_.push_back(std::move(routine));
}

void StartUpRoutines::AddCleanUp(Routine routine)
{
    cleanUp_.push_back(std::move(routine));
}

void StartUpRoutines::RunStartUp() const
{
    for (const Routine &routine : startUp_)
        routine();
}

void StartUpRoutines::RunCleanUp() const
{
    for (auto it = cleanUp_.rbegin(); it != cleanUp_.rend(); ++it)
        (*it)();
}
