/*
 * Walks a list of languages with a position that marks the next one to offer. Add, Remove and
 * Requeue edit the list while keeping that position on the same language, and Offer moves it
 * forward, using the host for questions, transfers and notices and InstallDictionaryPackage for
 * the unpacking.
 */
#include "proofing/dictionaries/DictionaryDownloads.h"

#include "foundation/FolderPaths.h"
#include "platform/Unicode.h"
#include "proofing/dictionaries/DictionaryPackageInstall.h"
#include "proofing/dictionaries/DictionaryPackages.h"

#include <algorithm>

#include <unistd.h>

namespace {

// Clears the flag on every way out of a run, exceptions included.
class RunGuard
{
public:
    explicit RunGuard(bool &running) : running_(running) { running_ = true; }
    ~RunGuard() { running_ = false; }
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

private:
    bool &running_;
};

} // namespace

void DictionaryDownloadQueue::Add(int32_t language, const AnsiString &server)
{
    if (server.empty() || FindDictionaryPackage(language) < 0)
        return;
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end())
        languages_.push_back(language);
}

void DictionaryDownloadQueue::Remove(int32_t language)
{
    auto at = std::find(languages_.begin(), languages_.end(), language);
    if (at == languages_.end())
        return;
    // With three languages and position 2, removing the first makes the position 1, which is still
    // the third language; otherwise that one would be skipped.
    if (size_t(at - languages_.begin()) < position_)
        --position_;
    languages_.erase(at);
}

void DictionaryDownloadQueue::Requeue(int32_t language, const AnsiString &server)
{
    Remove(language);
    // Add ignores a language already listed, so it has to be removed first; the new entry lands at
    // or after the position.
    Add(language, server);
}

bool DictionaryDownloadQueue::Offer(bool silent, const AnsiString &server,
                                    const WideString &spellcheckFolder,
                                    DictionaryDownloadHost &host)
{
    if (running_ || server.empty())
        return false;
    RunGuard guard(running_);
    while (position_ < languages_.size()) {
        // The position advances before the host is called, so a refused or failed language is not
        // offered again by the next run.
        const int32_t language = languages_[position_++];
        const int32_t package = FindDictionaryPackage(language);
        if (package < 0 || (!silent && !host.Ask(language)))
            continue;
        const WideString temp = host.TempFile();
        const bool downloaded = host.Download(server + "/" + DictionaryPackagePath(package), temp);
        if (!downloaded) {
            ::unlink(LocalPath(temp).c_str());
            // A silent run ends at the first failed download and leaves the rest for later runs,
            // while an asking run goes on to the next language.
            if (silent)
                return false;
            continue;
        }
        const DictionaryInstallResult result =
            InstallDictionaryPackage(temp, IncludeTrailingBackslash(spellcheckFolder));
        ::unlink(LocalPath(temp).c_str());
        if (!result.Installed) {
            host.InstallFailed(language);
            return false;
        }
        host.Installed();
        // One installed package ends the run.
        return true;
    }
    return false;
}
