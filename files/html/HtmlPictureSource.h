#pragma once
// Where a picture of pasted HTML comes from: a data: address, a local file beside the
// page that was copied, or a download. Remote pictures go through the download seam,
// which the program fills in; without it they are left out, as after a failed download.
#include "platform/StringTypes.h"

#include <functional>
#include <optional>

// Fetches an http or https address into the file; false when it failed.
using THtmlPictureDownload = std::function<bool(const WideString &address, const WideString &file)>;
void SetHtmlPictureDownload(THtmlPictureDownload download);

// The picture bytes of a source, resolved against the page's address; none when the
// source gives no picture. A file: picture is read only when the page is itself a file
// and the picture lies in the page's folder or below it; only http and https are
// downloaded, and only when downloads are on.
std::optional<AnsiString> HtmlPictureBytes(const WideString &source, const WideString &pageAddress,
                                           bool download);

// The srcset candidate with the largest whole-number descriptor, else src.
WideString HtmlPictureSourceOf(const WideString *srcset, const WideString *src);
