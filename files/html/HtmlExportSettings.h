#pragma once
// What the web-page export hands the HTML writer for one run: the clipboard mode, the
// page background, and the names of the pictures it is to write (the folder prefix
// included). Program-wide, as the writer is reached through the saving driver.
#include "foundation/HandleTable.h"
#include "foundation/settings/OptionRecords.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class TShape;

struct THtmlExportSettings
{
    // The clipboard is being filled: no doctype, fragment comments, absolute picture paths.
    bool ClipboardMode = false;
    int32_t BackgroundColor = kNoWebBackground;
    WideString BackgroundPicture; // empty: none
    // The folder pictures go to, relative to the page's, with a trailing "/"; empty when
    // they lie beside the page.
    WideString PictureFolder;
    // Entry i is the file name of picture i, relative to the page's folder.
    std::vector<WideString> PictureNames;
    // The picture number of each picture shape that is written.
    std::map<const TShape *, int32_t> PictureOfShape;
};

THtmlExportSettings &HtmlExportSettings();

// Installs settings for the life of the scope and puts the previous ones back after it.
class HtmlExportScope
{
public:
    explicit HtmlExportScope(THtmlExportSettings settings);
    ~HtmlExportScope();
    HtmlExportScope(const HtmlExportScope &) = delete;
    HtmlExportScope &operator=(const HtmlExportScope &) = delete;

private:
    THtmlExportSettings saved_;
};
