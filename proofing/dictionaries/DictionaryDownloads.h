#pragma once
// The queue of languages whose dictionary package is offered for download, and one offer
// run: the next queued language is asked about (unless silent), its package downloaded
// into a temporary file and installed into the spellcheck folder. Languages are never
// removed by a run, only passed by the queue position, so each is offered once a run of
// the program unless a caller queues it again. Without a product web server address no
// language is queued.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// What a run needs from the program.
class DictionaryDownloadHost
{
public:
    virtual ~DictionaryDownloadHost() = default;
    // Whether to download the language's package (the question of a run that is not
    // silent).
    virtual bool Ask(int32_t language) = 0;
    // Fetches the address into the file; false on failure.
    virtual bool Download(const AnsiString &url, const WideString &target) = 0;
    // A new temporary file's path.
    virtual WideString TempFile() = 0;
    // After an installation: rescan the configurations, restart checking, lay out again.
    virtual void Installed() = 0;
    // A downloaded package that could not be installed.
    virtual void InstallFailed(int32_t language) = 0;
};

class DictionaryDownloadQueue
{
public:
    // Adds a language with a package (once); nothing without a server address.
    void Add(int32_t language, const AnsiString &server);
    // The position moves back when the language stood before it.
    void Remove(int32_t language);
    // Removed and appended again, so that the next run offers it.
    void Requeue(int32_t language, const AnsiString &server);
    const std::vector<int32_t> &Languages() const { return languages_; }
    size_t Position() const { return position_; }

    // One run from the product web server ("https://host" or "host"; empty: no downloads)
    // into the spellcheck folder: true when a package was installed. A run never starts
    // inside another.
    bool Offer(bool silent, const AnsiString &server, const WideString &spellcheckFolder,
               DictionaryDownloadHost &host);

private:
    std::vector<int32_t> languages_;
    size_t position_ = 0;
    bool running_ = false;
};
