/*
 * Edits a copy of the template options, where the selected row indexes both the format names and
 * the Template array, and reports a template file that cannot be found.
 */
#include "services/dialogs/DocFormatsTemplatesModel.h"

#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "services/files/FormatNames.h"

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

void DocFormatsTemplatesModel::SelectFormat(int32_t index,
                                            const DocFormatsTemplatesQuestions &questions)
{
    // Keeps selected_ inside the array that TemplateText indexes with it.
    if (index < 0 || index >= kSavableFormatCount)
        return;
    // The row is selected before the file check, so a format with a missing template can still be
    // given another one.
    selected_ = index;
    const WideString path = GetTemplatesFolder() + TemplateText();
    if (!FileExists(path))
        questions.reportMissing(
            FillTextArgs(GetUIText(kTextCannotOpenFile), {platform::WideToUtf8(path)}));
}

void DocFormatsTemplatesModel::ChangeTemplate(const DocFormatsTemplatesQuestions &questions)
{
    WideString name = TemplateText();
    if (!questions.chooseTemplate(name))
        return;
    templates_.Template[selected_] = name;
    // Selecting the same row again runs the file check on the new name.
    SelectFormat(selected_, questions);
}

int32_t DocFormatsTemplatesModel::DefaultFormatIndex() const
{
    // Filter indexes start at 1 and list positions at 0: filter index 3 is position 2.
    return FilterIndexFromSavableFormat(templates_.DefDocFmt) - 1;
}

void DocFormatsTemplatesModel::SetDefaultFormatIndex(int32_t index)
{
    const int32_t format = SavableFormatFromFilterIndex(index + 1);
    // A position that maps to no savable format leaves the default as it was.
    if (format != kUnknownDocFormat)
        templates_.DefDocFmt = format;
}
