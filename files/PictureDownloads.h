#pragma once
// The download step of pictures that loaded documents link to and of pictures that pasted
// web content names. The program installs the web downloads; elsewhere (tests, tools)
// the null object fetches nothing, so such pictures stay out as after a failed download.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

class PictureDownloads
{
public:
    virtual ~PictureDownloads() = default;
    // A new temporary file holding the picture at the address, which the caller deletes;
    // empty when none was fetched.
    virtual WideString Download(const WideString &) { return {}; }
};

// Silent http and https downloads into the run's temporary folder.
class WebPictureDownloads : public PictureDownloads
{
public:
    WideString Download(const WideString &address) override;
};

ServiceSlot<PictureDownloads> &PictureDownloadsSlot();

// The installed downloads' file for the address while the option "Download images from
// the Web" is on; empty otherwise.
WideString DownloadPicture(const WideString &address);
