#pragma once
// Which processes of the program run for this user: each one holds a lock file
// "instance-<pid>.lock" in the instance folder for its whole life, and a running instance
// a socket "instance-<pid>.socket" beside it. An entry whose process is gone (killed,
// crashed) is stale: nobody holds its lock, so it is taken over and removed with its
// socket at once; no start ever waits for a process that is gone.
#include "app/instance/OtherInstances.h"
#include "platform/StringTypes.h"

#include <memory>
#include <vector>

class QLockFile;

AnsiString InstanceSocketPath(const AnsiString &folder, const AnsiString &id);

class InstanceRegistry final : public OtherInstances
{
public:
    explicit InstanceRegistry(AnsiString folder);
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry &) = delete;
    InstanceRegistry &operator=(const InstanceRegistry &) = delete;

    // Removes the entries of processes that are gone, notes whether another process
    // runs, then adds this process's entry.
    bool Register();
    // Whether another process ran when this one registered.
    bool InstanceFound() const { return instanceFound_; }
    // Removes the entries (lock and socket) of processes that are gone, and sockets
    // without a lock; true when the entry of another process remains.
    bool AnotherInstanceRuns() const override;
    void Unregister();

    // The sockets of the instances, in a fixed order.
    std::vector<AnsiString> SocketPaths() const;
    const AnsiString &Folder() const { return folder_; }

    static AnsiString OwnId();

private:
    std::vector<AnsiString> OtherIds() const;

    AnsiString folder_;
    bool instanceFound_ = false;
    std::unique_ptr<QLockFile> lock_;
};
