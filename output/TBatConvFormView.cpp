/*
 * Shows the batch conversion form and runs the conversion it describes. BatchConversionCommand
 * keeps one request for the session and hands it by reference to the form, which fills its
 * controls from it and writes them back when OK is pressed. The file list is shared the same way:
 * the form passes it to the input check, and the command passes it on to the batch after
 * acceptance. Progress and the closing totals go to the caller's status function.
 */
#include "output/TBatConvFormView.h"

#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "forms/BrowseForFolder.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kHelpContextBatch = 37620;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

QLineEdit *FolderRow(QWidget *owner, QFormLayout *form, const char *label, const char *prompt,
                     const WideString &folder)
{
    auto *edit = new QLineEdit(Q(folder));
    auto *browse = new QPushButton(QStringLiteral("Browse..."));
    // The lambda keeps the prompt pointer, not a copy, so callers must pass text that outlives the
    // form, such as a literal. An empty result leaves the typed folder alone.
    QObject::connect(browse, &QPushButton::clicked, owner, [owner, edit, prompt] {
        const WideString chosen = BrowseForFolder(owner, prompt, edit->text().toStdU16String());
        if (!chosen.empty())
            edit->setText(Q(chosen));
    });
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(browse);
    form->addRow(QString::fromUtf8(label), row);
    return edit;
}

WideString ExistingOrDocuments(const WideString &folder)
{
    // The empty test is needed because QDir takes an empty path as the current directory, which
    // exists.
    if (!folder.empty() && QDir(Q(folder)).exists())
        return folder;
    return GetDefaultDocFolder({});
}

// The first request of a session: the destination format saved in the options.
TBatchRequest BatchRequestFromOptions()
{
    TBatchRequest first;
    const AnsiString &last = GetOptionsHolder().LoadSave.BatConv_DestFmt;
    // A saved name that matches no entry leaves the request's default destination.
    for (size_t i = 0; i < kBatchDestinationNames.size(); ++i)
        if (last == kBatchDestinationNames[i])
            first.Destination = static_cast<int32_t>(i);
    return first;
}

} // namespace

TBatConvFormView::TBatConvFormView(TBatchRequest &request, std::vector<WideString> &files,
                                   QWidget *owner)
    : TFormEx(owner), request_(request), files_(files)
{
    setWindowTitle(QStringLiteral("Batch Conversion"));
    SetHelpContext(kHelpContextBatch);
    // The layout belongs to the form, so the widgets put into it and its nested layouts become the
    // form's children and are deleted with it.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Convert all documents of the following types:")));
    auto *types = new QHBoxLayout;
    // The order must match request.Types, since box i reads and writes Types[i], and there must be
    // a name for each element of TypeChkBxs.
    const char *const names[] = {"RTF", "DOC", "DOCX", "ODT", "COD", "TXT"};
    for (size_t i = 0; i < TypeChkBxs.size(); ++i) {
        TypeChkBxs[i] = new QCheckBox(QString::fromLatin1(names[i]));
        TypeChkBxs[i]->setChecked(request.Types[i]);
        types->addWidget(TypeChkBxs[i]);
    }
    layout->addLayout(types);
    auto *form = new QFormLayout;
    // A folder that no longer exists is replaced in the field; the request itself keeps the old
    // one until OK.
    SrcPathEdt = FolderRow(this, form, "from folder:", "Choose a folder with documents to convert:",
                           ExistingOrDocuments(request.SourceFolder));
    SubFoldChkBx = new QCheckBox(QStringLiteral("include subfolders"));
    SubFoldChkBx->setChecked(request.Subfolders);
    form->addRow(QString(), SubFoldChkBx);
    DestFmtCmbBx = new QComboBox;
    // Items are added in table order, so the combo index can serve as the request's Destination.
    for (std::string_view name : kBatchDestinationNames)
        DestFmtCmbBx->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    DestFmtCmbBx->setCurrentIndex(request.Destination);
    form->addRow(QStringLiteral("to the"), DestFmtCmbBx);
    form->addRow(QString(), new QLabel(QStringLiteral("format, and put converted files")));
    DestPathEdt =
        FolderRow(this, form, "to folder:", "Choose a folder to save converted documents to:",
                  ExistingOrDocuments(request.DestFolder));
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK does not accept directly: a failed check has to leave the form open with the user's
    // input.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (TakeAndValidate())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool TBatConvFormView::TakeAndValidate()
{
    // The request is overwritten before it is checked, so values from a rejected OK stay in it
    // even if the form is then cancelled. Cancelling without pressing OK changes nothing.
    for (size_t i = 0; i < TypeChkBxs.size(); ++i)
        request_.Types[i] = TypeChkBxs[i]->isChecked();
    request_.SourceFolder = SrcPathEdt->text().toStdU16String();
    request_.DestFolder = DestPathEdt->text().toStdU16String();
    request_.Subfolders = SubFoldChkBx->isChecked();
    request_.Destination = DestFmtCmbBx->currentIndex();
    if (const auto failure = ValidateBatchInput(request_, files_)) {
        ShowInfoMessage(FormatUIText(failure->textId, {}));
        return false;
    }
    return true;
}

void BatchConversionCommand(QWidget *owner, const std::function<void(const WideString &)> &status)
{
    // A reference, so what the form writes is still there the next time the command runs. The
    // options are read just for the first request of the session.
    std::optional<TBatchRequest> &remembered = RememberedDialogs().BatchConversion;
    if (!remembered)
        remembered = BatchRequestFromOptions();
    TBatchRequest &request = *remembered;
    std::vector<WideString> files;
    TBatConvFormView view(request, files, owner);
    if (view.exec() != QDialog::Accepted)
        return;
    // The format is saved by name, which BatchRequestFromOptions looks up again; it is stored once
    // the form is accepted, whatever the batch then does.
    GetOptionsHolder().LoadSave.BatConv_DestFmt =
        AnsiString(kBatchDestinationNames[static_cast<size_t>(request.Destination)]);
    // Message arguments arrive as wide strings, while FormatUIText works in UTF-8, hence the
    // conversion there and back.
    const TBatchOutcome outcome = RunBatchConversion(request, files, [&](const UserMessage &m) {
        std::vector<AnsiString> args;
        for (const WideString &arg : m.args)
            args.push_back(platform::WideToUtf8(arg));
        // The status function may be empty; the batch then runs without reporting.
        if (status)
            status(platform::Utf8ToWide(FormatUIText(m.textId, args)));
    });
    if (status)
        status(platform::Utf8ToWide(
            FormatUIText(kTextDocumentsConvertedLeftOutBecauseThe,
                         {std::to_string(outcome.Converted), std::to_string(outcome.LeftOut)})));
}
