/*
 * Edits a private copy of the template options, so the caller's record stays untouched until it
 * takes Result. List positions count from 0 and filter indices from 1, and the methods convert
 * between the two.
 */
#include "services/DocFormatsTemplatesModel.h"

#include "files/FileFailures.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/UITextCatalogue.h"
#include "services/FormatNames.h"

DocFormatsTemplatesModel::DocFormatsTemplatesModel(const TDefDocTemplates &templates)
    : templates_(templates)
{
}

std::vector<AnsiString> DocFormatsTemplatesModel::FormatNames()
{
    std::vector<AnsiString> names;
    for (int32_t index = 1; index <= kSavableFormatCount; ++index)
        names.emplace_back(DocFormatDisplayName(SavableFormatFromFilterIndex(index)));
    return names;
}

void DocFormatsTemplatesModel::SelectFormat(int32_t index)
{
    if (index < 0 || index >= kSavableFormatCount)
        return;
    // Set before the path is built, because TemplateText reads the selected entry. A missing file
    // only brings a message; the selection stays.
    selected_ = index;
    const WideString path = GetTemplatesFolder() + TemplateText();
    if (!FileExists(path))
        ShowErrorMessageFmtW(GetUIText(kTextCannotOpenFile), path);
}

void DocFormatsTemplatesModel::ChangeTemplate()
{
    WideString name = TemplateText();
    if (!ChooseTemplateFile(name))
        return;
    templates_.Template[selected_] = name;
    // Selecting the same format again checks that the newly chosen file exists.
    SelectFormat(selected_);
}

int32_t DocFormatsTemplatesModel::DefaultFormatIndex() const
{
    return FilterIndexFromSavableFormat(templates_.DefDocFmt) - 1;
}

void DocFormatsTemplatesModel::SetDefaultFormatIndex(int32_t index)
{
    const int32_t format = SavableFormatFromFilterIndex(index + 1);
    // A position without a known format leaves the default unchanged.
    if (format != kUnknownDocFormat)
        templates_.DefDocFmt = format;
}
