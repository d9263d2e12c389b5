/*
 * Shows the details of a newer version and downloads its setup program from within the same
 * dialog; a second small window covers the wait for the server. UpdtBtnClick starts the download
 * and switches the dialog to its progress view. From then on the timer drives TimerTick, which
 * polls the download and ends the dialog with mrOk or mrCancel. CloseQuery asks a running download
 * before the dialog may close. Opening web pages and announcing the saved file are left to the
 * caller's hooks.
 */
#include "services/dialogs/TCheckUpdateForm.h"

#include "embedded/UITextIds.h"
#include "forms/ProgressBarDisplay.h"
#include "foundation/ModalResult.h"
#include "foundation/PanelMetrics.h"
#include "foundation/ProgramVersion.h"
#include "foundation/text/TextArgs.h"
#include "services/updates/UpdateCheck.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "Check for Updates";
constexpr int kTimerMs = 100;
constexpr int32_t kMemoWidth = 460;
constexpr int32_t kMemoHeight = 220;

// Carriage returns become line feeds, so a line end "\r\n" comes out as "\n\n".
QString Qs(const AnsiString &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).replace(u'\r', u'\n');
}

} // namespace

AnsiString ReleaseNotesUrl(const AnsiString &server)
{
    return AddressOnServer(server, "/en/news/release_notes.php?v=" + std::string(kProgramVersion));
}

// hooks_ has to stay declared ahead of download_ in the class: members are built in declaration
// order, and download_ takes its host from hooks_ after the parameter has been moved there.
TCheckUpdateForm::TCheckUpdateForm(const TUpdateInfo &info, AnsiString server,
                                   CheckUpdateFormHooks hooks, QWidget *owner)
    : TFormEx(owner), LogoImg(new QLabel), Lbl1(new QLabel), DetailsMemo(new QPlainTextEdit),
      Lbl2(new QLabel(Qs(FormatUIText(kTextPreparingTheUpdatePleaseWait, {})))),
      ProgressBar(new QProgressBar), MoreBtn(new QPushButton(QStringLiteral("More Details..."))),
      UpdtBtn(new QPushButton(QStringLiteral("Update >"))),
      CloseBtn(new QPushButton(QStringLiteral("Cancel"))), info_(info), server_(std::move(server)),
      hooks_(std::move(hooks)), download_(hooks_.download)
{
    setObjectName(QStringLiteral("CheckUpdateForm"));
    setWindowTitle(QString::fromUtf8(kCaption));
    Lbl1->setText(
        Qs(FormatUIText(kTextVersionOfQuillmarIsAvailableCompared, {info_.newestVersion})));
    Lbl1->setWordWrap(true);
    // Plain text: whatever the file says shows as written.
    DetailsMemo->setReadOnly(true);
    // Undoes the doubling by Qs: "a\r\nb" has become "a\n\nb" and ends as "a\nb".
    DetailsMemo->setPlainText(
        Qs(info_.details).replace(QStringLiteral("\n\n"), QStringLiteral("\n")));
    DetailsMemo->setMinimumSize(ScaleFrom96Dpi(kMemoWidth), ScaleFrom96Dpi(kMemoHeight));
    // The progress view stays hidden until UpdtBtnClick has started a download.
    Lbl2->hide();
    ProgressBar->hide();
    UpdtBtn->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(MoreBtn);
    buttons->addStretch(1);
    buttons->addWidget(UpdtBtn);
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LogoImg);
    layout->addWidget(Lbl1);
    layout->addWidget(DetailsMemo, 1);
    layout->addWidget(Lbl2);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);

    connect(MoreBtn, &QPushButton::clicked, this, [this] { MoreBtnClick(); });
    connect(UpdtBtn, &QPushButton::clicked, this, [this] { UpdtBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    timer_.setInterval(kTimerMs);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerTick(); });
    UpdtBtn->setFocus();
}

TCheckUpdateForm::~TCheckUpdateForm() = default;

void TCheckUpdateForm::MoreBtnClick()
{
    const AnsiString url = ReleaseNotesUrl(server_);
    // With an empty address or no hook the button does nothing.
    if (!url.empty() && hooks_.openUrl)
        hooks_.openUrl(url);
}

void TCheckUpdateForm::UpdtBtnClick()
{
    // Created before Start, which gets a pointer to it; progress_ keeps the display alive while
    // the download runs.
    progress_ = std::make_unique<ProgressBarDisplay>(*ProgressBar);
    if (!download_.Start(server_, info_.setupPath, progress_.get())) {
        SetModalResult(mrCancel);
        return;
    }
    Lbl1->hide();
    DetailsMemo->hide();
    MoreBtn->hide();
    // Stays disabled, so a second click cannot replace progress_ under the running download.
    UpdtBtn->setEnabled(false);
    Lbl2->show();
    ProgressBar->show();
    timer_.start();
}

void TCheckUpdateForm::TimerTick()
{
    switch (download_.Poll()) {
    case TSetupDownloadEvent::Running:
        return;
    case TSetupDownloadEvent::Finished:
        // Stopped before the hook is called, so no further tick polls the finished download if the
        // hook runs an event loop, as a message box does.
        timer_.stop();
        SetModalResult(mrOk);
        if (hooks_.setupSaved)
            hooks_.setupSaved(download_.SavedFile());
        return;
    case TSetupDownloadEvent::Failed:
        timer_.stop();
        SetModalResult(mrCancel);
        return;
    }
}

// Without a running download canClose is left as it came. If the download refuses, the dialog
// stays open and the timer goes on polling.
void TCheckUpdateForm::CloseQuery(bool &canClose)
{
    if (!download_.Downloading())
        return;
    if (!download_.QueryClose()) {
        canClose = false;
        return;
    }
    timer_.stop();
}

TContactingForm::TContactingForm(const AnsiString &host, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ContactingForm"));
    setWindowTitle(QString::fromUtf8(kCaption));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Qs(FormatUIText(kTextContactingRemoteHostPleaseWait, {host}))));
}

// Ignoring the event also defeats QWidget::close(), so code that is done with the window has to
// hide or delete it.
void TContactingForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
