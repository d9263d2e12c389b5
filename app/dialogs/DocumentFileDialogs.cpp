/*
 * Shows the file dialogs that the document commands ask for and turns the answers into names,
 * formats and flags. The filter lists are built from the format tables, and a chosen filter is
 * mapped back to its format by its position in the list. Save dialogs all go through
 * RunSaveDialog, which returns an empty name on cancel; the callers turn that into false. The
 * implementation is reached through a service slot, so commands depend only on the
 * DocumentFileDialogs interface.
 */
#include "app/dialogs/DocumentFileDialogs.h"

#include "dialogs/TDocPropertiesForm.h"
#include "files/FileCommandHost.h"
#include "platform/ServiceSlotListing.h"
#include "services/dialogs/TExOpenDialog.h"
#include "services/files/FileTypes.h"
#include "services/files/FormatNames.h"
#include "services/files/TFilePreviewPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QStringList>

#include <functional>
#include <vector>

namespace {

ServiceSlot<DocumentFileDialogs> slot =
    ServiceSlot<DocumentFileDialogs>::Required("document file dialogs");

QString ToQString(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// Loops over the formats run from 0 to dfText, so dfText has to stay the last format.
constexpr int32_t kFormatCount = dfText + 1;
// Web pages open as documents too, though they are no format of their own.
const QString kWebPagePatterns = QStringLiteral("*.htm *.html");

QString FormatPattern(int32_t format)
{
    // No dot is added here, so the extension must come with its own.
    return QStringLiteral("*") +
           QString::fromStdU16String(std::u16string(DocFormatExtension(format)));
}

QString FormatFilterEntry(int32_t format)
{
    // Qt takes the patterns from the parentheses. The text also serves as the key by which a
    // chosen filter is found again, so it must differ for each format.
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(DocFormatDisplayName(format)),
                                         FormatPattern(format));
}

// The formats the program can write, in the dialog's order.
std::vector<int32_t> OfferedSaveFormats()
{
    // Filter indexes start at 1 and may include formats that cannot be written; those are dropped,
    // so a position in the result is not a filter index.
    std::vector<int32_t> formats;
    for (int32_t index = 1; index <= kSavableFormatCount; ++index)
        if (IsSavableFormat(SavableFormatFromFilterIndex(index)))
            formats.push_back(SavableFormatFromFilterIndex(index));
    return formats;
}

} // namespace

QStringList OpenDocumentFilters()
{
    QStringList patterns;
    QStringList filters;
    for (int32_t format = 0; format < kFormatCount; ++format) {
        patterns << FormatPattern(format);
        filters << FormatFilterEntry(format);
    }
    // Web pages are added only to the combined entry and get no filter of their own.
    patterns << kWebPagePatterns;
    // Built last, when all patterns are known, but put first, because Qt preselects the first
    // filter.
    filters.prepend(QObject::tr("All documents (%1)").arg(patterns.join(' ')));
    filters << QObject::tr("All files (*)");
    return filters;
}

int32_t SaveFormatOfName(const WideString &name, int32_t offered)
{
    // The extension typed by the user wins over the offered format; an unknown or missing
    // extension gives the offered one. All formats are searched, not just the savable ones, so the
    // result can be a format that cannot be written.
    const WideString extension = LowerFileExtension(name);
    for (int32_t format = 0; format < kFormatCount; ++format)
        if (!extension.empty() && DocFormatExtension(format) == extension)
            return format;
    return offered;
}

bool QtDocumentFileDialogs::ChooseFilesToOpen(const WideString &folder, TOpenDialogChoice &choice)
{
    TExOpenDialog dialog(QApplication::activeWindow(), false, false);
    dialog.setWindowTitle(QObject::tr("Open"));
    dialog.setDirectory(ToQString(folder));
    dialog.setNameFilters(OpenDocumentFilters());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.SetCheckBox(QObject::tr("Open as &read-only"), choice.ReadOnly);
    // On cancel the choice is left as it came, including its file list and read-only flag.
    if (!dialog.Execute())
        return false;
    choice.Files.clear();
    for (const QString &file : dialog.selectedFiles())
        choice.Files.push_back(file.toStdU16String());
    choice.ReadOnly = dialog.CheckBoxChecked();
    return !choice.Files.empty();
}

namespace {

// The "Move file" box of a save dialog: ticked as offered, and usable only while the
// chosen filter's format is one the document's file may move in.
struct MoveFileBox
{
    bool *ticked = nullptr;
    std::function<bool(const QString &filter)> appliesTo;
};

void FollowFilterWithMoveBox(TExOpenDialog &dialog, const MoveFileBox &box)
{
    // The first offer is remembered, because the box is unticked while the filter does not apply.
    // If it was offered ticked, choosing a filter that does not apply clears and disables it, and
    // going back ticks it again.
    const bool offered = *box.ticked;
    const auto follow = [&dialog, box, offered](const QString &filter) {
        const bool applies = box.appliesTo(filter);
        dialog.SetCheckBoxEnabled(applies, offered && applies);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    // filterSelected reports only later choices, so the filter selected at the start is handled by
    // hand. The caller must therefore select it and add the check box before this runs.
    follow(dialog.selectedNameFilter());
}

// The save dialog with its filters; the chosen name, or empty when cancelled. With a
// move box the dialog shows the "Move file" box and tells back whether it was ticked.
QString RunSaveDialog(const QString &title, const WideString &name, const QStringList &filters,
                      QString *selected, bool pictures = false, const MoveFileBox *move = nullptr)
{
    TExOpenDialog dialog(QApplication::activeWindow(), true, pictures);
    dialog.setWindowTitle(title);
    dialog.setNameFilters(filters);
    // The text must equal one of the filters for the dialog to select it.
    if (selected && !selected->isEmpty())
        dialog.selectNameFilter(*selected);
    if (!name.empty())
        dialog.selectFile(ToQString(name));
    if (move) {
        dialog.SetCheckBox(QObject::tr("Move file"), *move->ticked);
        FollowFilterWithMoveBox(dialog, *move);
    }
    if (!dialog.Execute() || dialog.selectedFiles().isEmpty())
        return {};
    // The filter and the tick are handed back only after the dialog was accepted; a cancel leaves
    // both as they were passed in.
    if (selected)
        *selected = dialog.selectedNameFilter();
    if (move)
        *move->ticked = dialog.CheckBoxChecked();
    return dialog.selectedFiles().first();
}

} // namespace

// Only the formats that can be written are offered; a name typed with the extension of
// another format is refused by the file command with a message.
bool QtDocumentFileDialogs::ChooseSaveName(TSaveDialogRequest &request)
{
    const QString title = request.Title.empty() ? QObject::tr("Save As") : ToQString(request.Title);
    // eBooks, web pages and archives have one file type each.
    const QString single = request.Ebook     ? QStringLiteral("EPUB eBook (*.epub)")
                           : request.WebPage ? QStringLiteral("Web Page (*.htm *.html)")
                           : request.Zip     ? QStringLiteral("ZIP Archive (*.zip)")
                                             : QString();
    // With a single type there is no filter to evaluate, so the format and the move flag stay
    // untouched. A cancel leaves the request's file name empty.
    if (!single.isEmpty()) {
        const QString name = RunSaveDialog(title, request.FileName, {single}, nullptr);
        request.FileName = name.toStdU16String();
        return !name.isEmpty();
    }
    const std::vector<int32_t> formats = OfferedSaveFormats();
    QStringList filters;
    QString selected;
    // The first format is taken as a fallback and replaced when the requested one comes up. With
    // formats 0, 3 and 5 and a request for 3, the selection goes from 0 to 3 and stays there; a
    // request for 4 ends with 0.
    for (int32_t format : formats) {
        filters << FormatFilterEntry(format);
        if (format == request.Format || selected.isEmpty())
            selected = filters.back();
    }
    const auto formatOfFilter = [&](const QString &filter) {
        // Filters and formats were filled in step, so the same position belongs to both. A filter
        // that is not found keeps the requested format.
        const qsizetype chosen = filters.indexOf(filter);
        return chosen >= 0 ? formats[chosen] : request.Format;
    };
    // The functions refer to locals of this call; that holds because the dialog opens and closes
    // within it.
    const MoveFileBox move{&request.MoveFile, [&](const QString &filter) {
                               return request.MoveFileApplies(formatOfFilter(filter));
                           }};
    const QString name = RunSaveDialog(title, request.FileName, filters, &selected, false,
                                       request.OffersMoveFile ? &move : nullptr);
    if (name.isEmpty())
        return false;
    request.FileName = name.toStdU16String();
    // Uses the file name just stored: its extension decides the format, and the chosen filter
    // counts only when the extension names none.
    request.Format = SaveFormatOfName(request.FileName, formatOfFilter(selected));
    return true;
}

bool QtDocumentFileDialogs::ChooseProjectName(bool save, WideString &name)
{
    const QString filter = QStringLiteral("Quillmar Document Project (*.qdpr)");
    QString chosen;
    if (save) {
        chosen = RunSaveDialog(QObject::tr("Save Project"), name, {filter}, nullptr);
    } else {
        TExOpenDialog dialog(QApplication::activeWindow(), false, false);
        dialog.setWindowTitle(QObject::tr("Open Project"));
        dialog.setNameFilter(filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.Preview().hide(); // a project is a list of names, nothing to preview
        if (!name.empty())
            dialog.selectFile(ToQString(name));
        // Only an accepted dialog fills the name, so cancelling the open and the save dialog is
        // handled by the same check below.
        if (dialog.Execute() && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    if (chosen.isEmpty())
        return false;
    name = chosen.toStdU16String();
    return true;
}

bool QtDocumentFileDialogs::ChooseZipName(WideString &name)
{
    const QString chosen = RunSaveDialog(QObject::tr("Save As Zip"), name,
                                         {QStringLiteral("ZIP archive (*.zip)")}, nullptr);
    if (chosen.isEmpty())
        return false;
    name = chosen.toStdU16String();
    return true;
}

bool QtDocumentFileDialogs::ChooseFile(const AnsiString &title, const WideString &start,
                                       WideString &chosen)
{
    // The template chooser keeps a preview mode of its own.
    TExOpenDialog dialog(QApplication::activeWindow(), false, false, 1);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // No name filter is set, so files of every type can be chosen; a start name only preselects a
    // file.
    if (!start.empty())
        dialog.selectFile(ToQString(start));
    if (!dialog.Execute() || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first().toStdU16String();
    return true;
}

ServiceSlot<DocumentFileDialogs> &DocumentFileDialogsSlot()
{
    return slot;
}
QM_LIST_SLOT(DocumentFileDialogsSlot)

DocumentFileDialogs &GetDocumentFileDialogs()
{
    return slot.Get();
}

bool QtDocumentFileDialogs::EditDocumentProperties(TDocProps &props)
{
    return ShowDocPropertiesDialog(props);
}

bool QtDocumentFileDialogs::ChoosePictureName(bool svgOffered, WideString &name, int32_t &type)
{
    // The filter comes as "Name (*.ext)|*.ext|..." pairs; Qt wants the names alone.
    const QStringList parts =
        QString::fromStdString(BuildPictureFilter(svgOffered, false)).split('|');
    QStringList filters;
    // Every second part is a name: "A (*.a)|*.a|B (*.b)|*.b" splits into four parts, and positions
    // 0 and 2 are kept. A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    // The type is a position in the filter list. One out of range selects the first filter, and an
    // empty list gives an empty text instead of an invalid access.
    QString selected = type >= 0 && type < filters.size() ? filters[type] : filters.value(0);
    const QString chosen =
        RunSaveDialog(QObject::tr("Save Picture As"), name, filters, &selected, true);
    if (chosen.isEmpty())
        return false;
    name = chosen.toStdU16String();
    // RunSaveDialog has put the filter in use into selected. If it is not found, the position -1
    // becomes 0, so the caller always gets a type of 0 or more.
    type = int32_t(std::max<qsizetype>(filters.indexOf(selected), 0));
    return true;
}
