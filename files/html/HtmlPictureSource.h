#pragma once
// Where a picture of pasted HTML comes from: a data: address, a local file beside the
// page that was copied, or a download through the program's picture downloads.
#include "platform/StringTypes.h"

#include <optional>

// A picture file to load; a temporary one is deleted by the caller after loading.
struct THtmlPictureFile
{
    WideString Path;
    bool Temporary = false;
};

// The picture file of a source, resolved against the page's address; none when the
// source gives no picture. A file: picture is read only when it lies in the page's folder
// or below it (for a page that is no file, the folder of the program's own clipboard
// pages); only http and https are downloaded.
std::optional<THtmlPictureFile> HtmlPictureFile(const WideString &source,
                                                const WideString &pageAddress);

// The srcset candidate with the largest whole-number descriptor, else src.
WideString HtmlPictureSourceOf(const WideString *srcset, const WideString *src);
