#include "app/instance/InstanceRegistry.h"

#include <QDir>
#include <QLockFile>

#include <algorithm>
#include <cstring>

#include <unistd.h>
#include <utility>

namespace {

constexpr char kPrefix[] = "instance-";
constexpr char kLockSuffix[] = ".lock";
constexpr char kSocketSuffix[] = ".socket";

AnsiString LockPath(const AnsiString &folder, const AnsiString &id)
{
    return folder + "/" + kPrefix + id + kLockSuffix;
}

// Locks taken by process id only: a live holder keeps its lock however old it is.
std::unique_ptr<QLockFile> MakeLock(const AnsiString &path)
{
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(path));
    lock->setStaleLockTime(0);
    return lock;
}

std::vector<AnsiString> EntryIds(const AnsiString &folder, const char *suffix)
{
    QStringList names =
        QDir(QString::fromStdString(folder))
            .entryList({QString(kPrefix) + "*" + suffix}, QDir::Files | QDir::System, QDir::Name);
    std::vector<AnsiString> ids;
    for (const QString &name : names) {
        AnsiString entry = name.toStdString();
        ids.push_back(entry.substr(sizeof kPrefix - 1,
                                   entry.size() - (sizeof kPrefix - 1) - std::strlen(suffix)));
    }
    return ids;
}

} // namespace

AnsiString InstanceSocketPath(const AnsiString &folder, const AnsiString &id)
{
    return folder + "/" + kPrefix + id + kSocketSuffix;
}

InstanceRegistry::InstanceRegistry(AnsiString folder) : folder_(std::move(folder)) {}

InstanceRegistry::~InstanceRegistry()
{
    Unregister();
}

AnsiString InstanceRegistry::OwnId()
{
    return std::to_string(::getpid());
}

std::vector<AnsiString> InstanceRegistry::OtherIds() const
{
    std::vector<AnsiString> ids = EntryIds(folder_, kLockSuffix);
    std::erase(ids, OwnId());
    return ids;
}

bool InstanceRegistry::Register()
{
    instanceFound_ = AnotherInstanceRuns();
    lock_ = MakeLock(LockPath(folder_, OwnId()));
    return lock_->tryLock(0);
}

bool InstanceRegistry::AnotherInstanceRuns() const
{
    for (const AnsiString &id : OtherIds()) {
        // A lock that can be taken has no live holder.
        std::unique_ptr<QLockFile> lock = MakeLock(LockPath(folder_, id));
        if (!lock->tryLock(0))
            continue;
        QFile::remove(QString::fromStdString(InstanceSocketPath(folder_, id)));
        lock->unlock();
    }
    // A running process makes its lock before its socket and removes it after: a socket
    // without a lock is left from a process that is gone. Sockets are listed before the
    // locks, so that a process starting meanwhile keeps its socket.
    const std::vector<AnsiString> sockets = EntryIds(folder_, kSocketSuffix);
    const std::vector<AnsiString> live = OtherIds();
    for (const AnsiString &id : sockets)
        if (id != OwnId() && std::find(live.begin(), live.end(), id) == live.end())
            QFile::remove(QString::fromStdString(InstanceSocketPath(folder_, id)));
    return !live.empty();
}

void InstanceRegistry::Unregister()
{
    if (lock_)
        lock_->unlock();
    lock_.reset();
}

std::vector<AnsiString> InstanceRegistry::SocketPaths() const
{
    std::vector<AnsiString> paths;
    for (const AnsiString &id : EntryIds(folder_, kSocketSuffix))
        paths.push_back(InstanceSocketPath(folder_, id));
    return paths;
}
