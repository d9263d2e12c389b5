#include "proofing/dictionaries/DictionaryDownloads.h"

#include "foundation/FolderPaths.h"
#include "platform/Unicode.h"
#include "proofing/dictionaries/DictionaryPackageInstall.h"
#include "proofing/dictionaries/DictionaryPackages.h"

#include <algorithm>

#include <unistd.h>

namespace {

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
    if (size_t(at - languages_.begin()) < position_)
        --position_;
    languages_.erase(at);
}

void DictionaryDownloadQueue::Requeue(int32_t language, const AnsiString &server)
{
    Remove(language);
    Add(language, server);
}

bool DictionaryDownloadQueue::Offer(bool silent, const DictionaryDownloadHooks &hooks)
{
    if (running_ || hooks.Server.empty())
        return false;
    RunGuard guard(running_);
    while (position_ < languages_.size()) {
        const int32_t language = languages_[position_++];
        const int32_t package = FindDictionaryPackage(language);
        if (package < 0 || (!silent && !hooks.Ask(language)))
            continue;
        const WideString temp = hooks.TempFile();
        const bool downloaded =
            hooks.Download(hooks.Server + "/" + DictionaryPackagePath(package), temp);
        if (!downloaded) {
            ::unlink(LocalPath(temp).c_str());
            if (silent)
                return false;
            continue;
        }
        const DictionaryInstallResult result =
            InstallDictionaryPackage(temp, IncludeTrailingBackslash(hooks.SpellcheckFolder));
        ::unlink(LocalPath(temp).c_str());
        if (!result.Installed) {
            hooks.InstallFailed(language);
            return false;
        }
        hooks.Installed();
        return true;
    }
    return false;
}
