#pragma once
// Which processes of the program run for this user: each one holds a lock file
// "instance-<pid>.lock" in the instance folder for its whole life. An entry whose
// process is gone (a crash) is stale: its lock can be taken over and removed.
#include "platform/StringTypes.h"

#include <memory>
#include <vector>

class QLockFile;

AnsiString InstanceSocketPath(const AnsiString &folder, const AnsiString &id);

class InstanceRegistry
{
public:
    explicit InstanceRegistry(AnsiString folder);
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry &) = delete;
    InstanceRegistry &operator=(const InstanceRegistry &) = delete;

    // Notes whether entries of other processes exist, then adds this process's entry.
    bool Register();
    // Whether another process had an entry, live or stale, when this one registered.
    bool InstanceFound() const { return instanceFound_; }
    // Removes the entries (lock and socket) of processes that are gone.
    void ReleaseStale() const;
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
