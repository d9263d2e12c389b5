#pragma once
// The program's ordered table of module set-up: start-up routines run in the order they
// were added, after the single-instance test; clean-up routines run at exit in the
// reverse order, so a module is cleaned up before the modules it was set up after.
#include <functional>
#include <vector>

class StartUpRoutines
{
public:
    using Routine = std::function<void()>;

    void AddStartUp(Routine routine);
    void AddCleanUp(Routine routine);

    void RunStartUp() const;
    void RunCleanUp() const;

private:
    std::vector<Routine> startUp_;
    std::vector<Routine> cleanUp_;
};
