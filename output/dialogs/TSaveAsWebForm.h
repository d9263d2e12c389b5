#pragma once
// The model of the "Save As Web Page" form: the page's title, keywords and author, the
// pictures-folder box and the background (colour and picture) that write their options
// at once, the check before saving and the browser preview.
#include "files/html/WebPageExport.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <optional>

class TDoc;

// The colour box's entry that stands for no background colour.
inline constexpr std::u16string_view kNoneEntry = u"(None)";

class TSaveAsWebForm
{
public:
    // Filled from the document's web information, or the first time from its properties.
    TSaveAsWebForm(TDoc &doc, WideString fileName);

    TDoc &Document() const { return doc_; }
    const WideString &FileName() const { return fileName_; }

    WideString Title;
    WideString Keywords;
    WideString Author;

    bool SeparateFolder() const { return SaveAsWebOptions().SepFldr; }
    void SetSeparateFolder(bool on) { SaveAsWebOptions().SepFldr = on; }
    int32_t BackgroundColor() const { return SaveAsWebOptions().BkClr; }
    void SetBackgroundColor(int32_t color) { SaveAsWebOptions().BkClr = color; }
    const WideString &BackgroundPicture() const { return SaveAsWebOptions().BkImg; }
    // "&Browse...": the picture the open dialog gives, starting at the current one.
    void BrowsePicture();
    // "Cl&ear".
    void ClearPicture() { SaveAsWebOptions().BkImg.clear(); }
    bool ClearEnabled() const { return !BackgroundPicture().empty(); }
    // The picture field's text: the path, or "(None)".
    WideString PictureText() const;

    // The failure of a background picture that is missing; otherwise the fields go into
    // the document's web information.
    std::optional<UserMessage> ValidateWebPageInput();
    // "Save": true when the form may close.
    bool Save();
    // "Preview in Bro&wser...": the page written into a fresh temporary folder and opened
    // on the desktop.
    void PreviewInBrowser();

private:
    TDoc &doc_;
    WideString fileName_;
};

// The folder of the last browser preview; deleted by the next one.
WideString &WebPreviewFolder();
