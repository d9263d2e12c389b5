/*
 * Holds the state behind the web page form without any widgets of its own. The edited title,
 * keywords and author are copies that enter the document through ValidateWebPageInput, which Save
 * and PreviewInBrowser both run first, while the background picture goes straight into the shared
 * options. Save writes no page; it only tells the caller whether the form may close.
 */
#include "output/dialogs/TSaveAsWebForm.h"

#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/TempFiles.h"
#include "output/WebPageUi.h"

TSaveAsWebForm::TSaveAsWebForm(TDoc &doc, WideString fileName)
    : doc_(doc), fileName_(std::move(fileName))
{
    // These defaults go into the document itself, so they stay there even if the form is
    // cancelled.
    if (!doc.WebInfo.IsSet()) {
        doc.WebInfo.Title = doc.Properties.Title;
        doc.WebInfo.Keywords = doc.Properties.Keywords;
        doc.WebInfo.Author = doc.Properties.Author;
        if (doc.WebInfo.Title.empty())
            doc.WebInfo.Title = doc.SuggestNameFromText(WideString(), true);
    }
    Title = doc.WebInfo.Title;
    Keywords = doc.WebInfo.Keywords;
    Author = doc.WebInfo.Author;
}

void TSaveAsWebForm::BrowsePicture()
{
    if (std::optional<WideString> picture = GetWebPageUi().AskPictureFile(BackgroundPicture()))
        SaveAsWebOptions().BkImg = *picture;
}

WideString TSaveAsWebForm::PictureText() const
{
    return BackgroundPicture().empty() ? WideString(kNoneEntry) : BackgroundPicture();
}

std::optional<UserMessage> TSaveAsWebForm::ValidateWebPageInput()
{
    // Checked before anything is stored, so a missing picture leaves WebInfo unchanged.
    const WideString &picture = BackgroundPicture();
    if (!picture.empty() && !FileExists(picture))
        return UserMessage{kTextCannotOpenFile, {picture}};
    doc_.WebInfo.Title = Title;
    doc_.WebInfo.Keywords = Keywords;
    doc_.WebInfo.Author = Author;
    return std::nullopt;
}

bool TSaveAsWebForm::Save()
{
    if (std::optional<UserMessage> failure = ValidateWebPageInput()) {
        GetWebPageUi().ShowError(*failure);
        return false;
    }
    return true;
}

void TSaveAsWebForm::PreviewInBrowser()
{
    if (std::optional<UserMessage> failure = ValidateWebPageInput()) {
        GetWebPageUi().ShowError(*failure);
        return;
    }
    // A reference to the static string: the new folder assigned below is remembered for the next
    // preview to delete.
    WideString &folder = WebPreviewFolder();
    if (!folder.empty() && FolderExists(folder))
        DeleteFolderTree(folder, false);
    folder = CreateUniqueTempFolder();
    const WideString page = folder + ExtractFileName(fileName_);
    const FileResult written = WriteWebPage(doc_, page, SaveAsWebOptions());
    if (!written) {
        // A write can fail without a message; the preview then just ends.
        if (written.Failure)
            GetWebPageUi().ShowError(*written.Failure);
        return;
    }
    const Status opened = OpenUrlOrFile(page, GetWebPageUi().Desktop());
    if (!opened)
        GetWebPageUi().ShowError(opened.message());
}

WideString &WebPreviewFolder()
{
    static WideString folder;
    return folder;
}
