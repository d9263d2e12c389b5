/*
 * Builds the About box and the text it shows. VersionText splits the packed version number,
 * AboutText sets it into the credits, and the form places the result beside a scaled picture. The
 * two text functions need no widgets, so they can be called without opening the box.
 */
#include "services/dialogs/TAboutForm.h"

#include "embedded/About.h"
#include "foundation/PanelMetrics.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "About Quillmar Word Processor";
constexpr char kProductName[] = "Quillmar Word Processor";
constexpr char kAboutFormat[] =
    "%s (version %s)\n"
    "Made by the Quillmar developers.\n"
    "\n"
    "Password protection of documents uses a cipher kept for\n"
    "compatibility with older files.\n"
    "This program uses the JPEG library of the Independent JPEG Group\n"
    "and the zlib compression library by Jean-loup Gailly and Mark Adler.\n"
    "\n"
    "%s";
constexpr char kPortableCopy[] = "Portable copy";
constexpr int32_t kPictureSize = 48;
// The stored version keeps the four numbers in 1, 2, 2 and 3 decimal places.
constexpr int32_t kVersionParts[] = {10000000, 100000, 1000, 1};

} // namespace

AnsiString VersionText(int32_t version)
{
    AnsiString text;
    for (int32_t divisor : kVersionParts) {
        if (!text.empty())
            text += '.';
        text += std::to_string(version / divisor);
        version %= divisor;
    }
    return text;
}

AnsiString AboutText(int32_t version, bool portable)
{
    // The arguments fill the three %s in order; the last stays empty for a copy that is not
    // portable.
    return FillTextArgs(kAboutFormat,
                        {kProductName, VersionText(version), portable ? kPortableCopy : ""});
}

// The widgets are made without a parent. Installing the layout on the form makes it their owner,
// so Lbl lives as long as the form.
TAboutForm::TAboutForm(QWidget *owner) : TFormEx(owner), Lbl(new QLabel)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto *picture = new QLabel;
    QPixmap about;
    about.loadFromData(reinterpret_cast<const uchar *>(embedded::About().data()),
                       static_cast<uint>(embedded::About().size()), "PNG");
    // The side follows the screen's scaling, and the aspect ratio is kept, so a picture that is
    // not square fills only one side.
    const int32_t side = ScaleFrom96Dpi(kPictureSize);
    picture->setPixmap(about.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setObjectName(QStringLiteral("Picture"));
    Lbl->setObjectName(QStringLiteral("Lbl"));
    Lbl->setText(
        QString::fromStdString(AboutText(kThisVersionNumber, GetProgramLocation().portableMode)));
    Lbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    // Enter presses OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(1); });
    auto *row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(Lbl, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void ShowAboutBox()
{
    TAboutForm form;
    form.exec();
}
