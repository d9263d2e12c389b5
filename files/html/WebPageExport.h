#pragma once
// Writing a document as a web page with its pictures: the names the pictures take (in a
// folder of their own or beside the page), the page written by the HTML writer, and the
// clipboard's HTML, written as "clip.htm" into a folder of the temporary area.
#include "files/FileResult.h"
#include "files/html/HtmlExportSettings.h"
#include "foundation/settings/OptionRecords.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class TDoc;
class TShape;

// The program-wide "SaveAsWeb" options, read from and saved with the settings.
TSaveAsWebOptions &SaveAsWebOptions();

// Picture names of one export: "Img" and a six-digit number (in clipboard mode the tick
// count before it) with the picture's extension, numbers whose files exist skipped.
class TWebPictureNamer
{
public:
    // targetFolder: the page's folder with a trailing "/"; pictureFolder: relative to it.
    TWebPictureNamer(WideString targetFolder, WideString pictureFolder, bool clipboard,
                     int32_t tick);
    // For a shape's picture, or (shape nullptr) for the background picture at path.
    WideString MakeWebPictureName(const TShape *shape, const WideString &backgroundPath);

private:
    WideString targetFolder_;
    WideString pictureFolder_;
    AnsiString tickText_;
    int32_t next_ = 1;
};

// "Report_files/" for ".../Report.htm".
WideString WebPictureFolderOf(const WideString &pagePath);
// The names of the pictures the export writes: the background picture first (when set
// and present), then every picture of the main text and the notes, inline and floating.
void CollectWebPictures(TDoc &doc, TWebPictureNamer &namer, const TSaveAsWebOptions &options,
                        THtmlExportSettings &settings);
// Removes the files an earlier export of the page wrote into its pictures folder, and the
// folder when nothing else is left in it.
void RemoveEarlierWebPictures(const WideString &pagePath);
// Writes the page at path with its pictures.
FileResult WriteWebPage(TDoc &doc, const WideString &path, const TSaveAsWebOptions &options,
                        bool clipboard = false);

// The folder the clipboard's HTML is written to, with a trailing "/".
WideString ClipboardHtmlFolder();
// The document as the clipboard's HTML: the clipboard folder emptied, "clip.htm" written
// there with its pictures (no background), and the page's bytes returned; empty when it
// could not be written.
std::string WriteClipboardHtml(TDoc &doc);
