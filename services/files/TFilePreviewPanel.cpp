/*
 * Shows a chosen file inside a dialog's panel and, on request, enlarged in a modal window.
 * ShowFile is the hub: it filters the name, hands the work to the picture or the document loader,
 * and then either records the file as shown or falls back to the empty state. A mode change
 * forgets the current file and goes through ShowFile again, so both ways in meet the same checks.
 * The loaders fill picture_ or propertyLines_, and the enlarged preview starts only while shown_
 * is set. The two free functions at the end build the enlarged windows and block until these
 * close.
 */
#include "services/files/TFilePreviewPanel.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/NumberFormatting.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kModeBoxWidth = 140;
constexpr int32_t kScreenMargin = 50;
// Limits both the panel's paint box and the enlarged picture window, so a change here moves both.
constexpr int32_t kMinPreviewWidth = 120;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

QString FileTime(const QDateTime &time)
{
    return time.isValid() ? QLocale().toString(time, QLocale::ShortFormat) : QString();
}

QString PropertiesHtml(const std::vector<TPreviewPropertyLine> &lines)
{
    QString html = QStringLiteral("<table style='font-size:9pt'>");
    for (const TPreviewPropertyLine &line : lines) {
        // Labels and values are escaped because a "<" or "&" in document text would otherwise be
        // read as markup by the label.
        const QString value = line.Value.empty()
                                  ? QStringLiteral("<span style='color:#C0C0C0'>(None)</span>")
                                  : Q(line.Value).toHtmlEscaped();
        // Both texts go into one arg call, which replaces in a single pass, so a "%2" inside a
        // label stays as it is.
        html += QStringLiteral("<tr><td style='color:#000080'>%1</td><td>%2</td></tr>")
                    .arg(QString::fromStdString(line.Label).toHtmlEscaped(), value);
    }
    return html + QStringLiteral("</table>");
}

// Closes on a click or Esc.
class PreviewWindow : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    // Only the click needs code, as QDialog itself rejects on Esc.
    void mousePressEvent(QMouseEvent *) override { accept(); }
};

constexpr int kPictureBorder = 6;

TPreviewWindowSize SizeOf(const QSize &size)
{
    return {size.width(), size.height()};
}

// The picture stretched proportionally inside a 6-pixel border; the caption tells the zoom
// after every size change. A sizeable window's frame follows the picture's proportions
// while it is dragged.
class ImagePreviewWindow : public PreviewWindow
{
public:
    ImagePreviewWindow(const QImage &picture, bool sizeable)
        : picture_(picture), sizeable_(sizeable)
    {
        // The label is in no layout: resizeEvent places it and gives it the pixmap.
        label_ = new QLabel(this);
        label_->setAlignment(Qt::AlignCenter);
        label_->setMinimumSize(1, 1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        PreviewWindow::resizeEvent(event);
        if (FollowProportions(event->oldSize()))
            return;
        // The room never falls below 1x1: a window 10 pixels wide leaves 10 - 12 = -2, which is
        // lifted to 1.
        const QSize room =
            (size() - QSize(2 * kPictureBorder, 2 * kPictureBorder)).expandedTo(QSize(1, 1));
        const QSize shown = picture_.size().scaled(room, Qt::KeepAspectRatio);
        label_->setGeometry(kPictureBorder, kPictureBorder, room.width(), room.height());
        label_->setPixmap(QPixmap::fromImage(
            picture_.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // The percentage is cut, not rounded: a picture 300 wide shown at 200 gives 66. The
        // divisor of at least 1 covers an empty picture.
        setWindowTitle(QStringLiteral("Preview (zoom: %1%)")
                           .arg(shown.width() * 100 / std::max(picture_.width(), 1)));
    }

private:
    // True when the window took another size, whose own resize event shows the picture.
    bool FollowProportions(const QSize &before)
    {
        if (!sizeable_ || following_ || !before.isValid() || isMaximized() || !isVisible())
            return false;
        QSize largest = maximumSize();
        if (const QScreen *screen = this->screen())
            largest = largest.boundedTo(screen->availableVirtualSize());
        const TPreviewWindowSize wanted = FollowPictureProportions(
            picture_.width(), picture_.height(), kPictureBorder, SizeOf(before), SizeOf(size()),
            kMinPreviewWidth, SizeOf(largest));
        // The size fits already, so the caller goes on to draw.
        if (wanted == SizeOf(size()))
            return false;
        // resize raises another resize event; the flag makes that one draw the picture instead of
        // working out the proportions again.
        following_ = true;
        resize(wanted.Width, wanted.Height);
        following_ = false;
        // If the window did not get the wanted size, false lets the outer event draw for the size
        // it has.
        return size() == QSize(wanted.Width, wanted.Height);
    }

    // Kept at full size, since each redraw scales from it and repeated resizing must not add up
    // losses.
    QImage picture_;
    QLabel *label_;
    bool sizeable_;
    bool following_ = false;
};

} // namespace

TFilePreviewPanel::TFilePreviewPanel(QWidget *parent, bool pictures, uint8_t mode)
    : QWidget(parent), pictures_(pictures), mode_(mode)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    modeBox_ = new QComboBox(this);
    // An item's position is the mode value itself, as SetMode gets the index unchanged; the order
    // must follow the pm constants.
    for (const char *text :
         {"No preview", "Readable preview", "Page layout preview", "Document properties"})
        modeBox_->addItem(QString::fromUtf8(text));
    modeBox_->setFixedWidth(kModeBoxWidth);
    modeBox_->setCurrentIndex(mode_);
    modeBox_->setVisible(!pictures_);
    fullButton_ = new QToolButton(this);
    fullButton_->setToolTip(QStringLiteral("Preview"));
    fullButton_->setText(QStringLiteral("\u2922"));
    fullButton_->setFixedSize(26, 26);
    top->addWidget(modeBox_);
    top->addStretch();
    top->addWidget(fullButton_);
    layout->addLayout(top);
    info_ = new QLabel(this);
    layout->addWidget(info_);
    auto *scroll = new QScrollArea(this);
    view_ = new QLabel(scroll);
    view_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    view_->setWordWrap(true);
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    setMinimumWidth(220);
    // activated reports only the user's choices, so the setCurrentIndex call in SetMode does not
    // lead back here.
    QObject::connect(modeBox_, &QComboBox::activated, this,
                     [this](int index) { SetMode(static_cast<uint8_t>(index)); });
    QObject::connect(fullButton_, &QToolButton::clicked, this, [this] { ShowFullPreview(); });
    ShowNothing();
}

QString TFilePreviewPanel::InfoText() const
{
    return info_->text();
}

// The room for a preview, with lower limits for a panel that is still small: a view of 300x90
// gives 280x160, one of 100x400 gives 120x400.
QSize TFilePreviewPanel::PaintBoxSize() const
{
    const QSize size = view_->size();
    return QSize(std::max(size.width() - 20, kMinPreviewWidth), std::max(size.height(), 160));
}

void TFilePreviewPanel::SetMode(uint8_t mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    modeBox_->setCurrentIndex(mode);
    const WideString file = file_;
    file_.clear(); // the same file is loaded again in the new mode
    ShowFile(file);
}

void TFilePreviewPanel::ShowFile(const WideString &name)
{
    // A call that arrives while a file is loading is dropped.
    if (busy_)
        return;
    if ((mode_ == pmNoPreview && !pictures_) || !IsPreviewableName(name)) {
        ShowNothing();
        return;
    }
    // Choosing the shown file again costs nothing, but one deleted meanwhile goes on to the
    // loader, fails there and empties the panel.
    if (shown_ && name == file_ && FileExists(name))
        return;
    busy_ = true;
    const bool shown = pictures_ ? ShowPicture(name) : ShowDocument(name);
    busy_ = false;
    if (!shown) {
        ShowNothing();
        return;
    }
    // Set only after a successful load, so file_ and shown_ describe what is on view.
    file_ = name;
    shown_ = true;
    fullButton_->setVisible(mode_ != pmProperties || pictures_);
}

// Also the end of every failed load, so nothing of the previous file stays behind.
void TFilePreviewPanel::ShowNothing()
{
    previewer_.Unload();
    shown_ = false;
    file_.clear();
    picture_ = QImage();
    propertyLines_.clear();
    info_->clear();
    fullButton_->hide();
    view_->setPixmap(QPixmap());
    view_->setText(QStringLiteral("(None)"));
}

bool TFilePreviewPanel::ShowPicture(const WideString &name)
{
    if (!FileExists(name))
        return false;
    QImage picture(Q(name));
    if (picture.isNull())
        return false;
    // The full picture is kept for the enlarged window; the panel itself gets a reduced copy.
    picture_ = picture;
    const QSize box = PaintBoxSize();
    QImage shown = picture;
    // Only too large pictures are scaled: 560x200 in a box of 280x160 becomes 280x100, while a
    // small one keeps its size.
    if (picture.width() > box.width() || picture.height() > box.height())
        shown = picture.scaled(box.expandedTo(QSize(2, 2)), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    view_->setPixmap(QPixmap::fromImage(shown));
    info_->setText(
        QStringLiteral(" (%1x%2), %3")
            .arg(picture.width())
            .arg(picture.height())
            .arg(QString::fromStdString(FormatIntSpaced(QFileInfo(Q(name)).size()) + " bytes")));
    return true;
}

bool TFilePreviewPanel::ShowDocument(const WideString &name)
{
    propertyLines_.clear();
    picture_ = QImage();
    if (!FileExists(name) || !previewer_.LoadFile(name, dfDetect))
        return false;
    if (mode_ == pmProperties) {
        const QFileInfo file(Q(name));
        TPreviewFileFacts facts;
        // Some file systems record no creation time; the modification time then stands in.
        const QDateTime born = file.birthTime();
        facts.Created = FileTime(born.isValid() ? born : file.lastModified()).toStdU16String();
        facts.Modified = FileTime(file.lastModified()).toStdU16String();
        TDoc &doc = *previewer_.Document();
        propertyLines_ = PreviewPropertyLines(doc.Properties, doc.Format(), facts);
        previewer_.Unload(); // the properties are all this mode keeps
        view_->setPixmap(QPixmap());
        view_->setText(PropertiesHtml(propertyLines_));
        return true;
    }
    // The readable mode renders at the paint box's size; the page layout mode replaces this image
    // with the scaled page.
    QImage page(PaintBoxSize(), QImage::Format_RGB32);
    if (mode_ == pmPageLayout) {
        const QImage whole = previewer_.FirstPageImage();
        if (whole.isNull())
            return false;
        page = whole.scaled(PaintBoxSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else if (!previewer_.RenderFirstPage(page, true)) {
        return false;
    }
    picture_ = page;
    view_->setText({});
    view_->setPixmap(QPixmap::fromImage(page));
    return true;
}

// A picture is enlarged from memory, but a document is loaded again, and nothing opens if that
// fails.
void TFilePreviewPanel::ShowFullPreview()
{
    if (!shown_)
        return;
    if (pictures_)
        ShowImagePreviewWindow(picture_, file_, true);
    else if (previewer_.LoadFile(file_, dfDetect))
        ShowDocPreviewWindow(previewer_);
}

void TFilePreviewPanel::Clear()
{
    ShowNothing();
}

void ShowImagePreviewWindow(const QImage &picture, const WideString &path, bool sizeable)
{
    if (picture.isNull())
        return;
    ImagePreviewWindow window(picture, sizeable);
    QSize room(800, 600);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        room = screen->availableSize() - QSize(kScreenMargin, kScreenMargin);
    // A percentage that fits the picture into the room. The division can reach 0, as for a height
    // of 3 at 30 %, hence the lower limit of 1.
    const int32_t zoom =
        ImagePreviewZoom(picture.width(), picture.height(), room.width(), room.height());
    const QSize shown(std::max(picture.width() * zoom / 100, 1),
                      std::max(picture.height() * zoom / 100, 1));
    window.setWindowFilePath(Q(path));
    // A picture 50 pixels wide at 100 % gets a window of 120 + 12 = 132.
    window.resize(shown.expandedTo(QSize(kMinPreviewWidth, 1)) +
                  QSize(2 * kPictureBorder, 2 * kPictureBorder));
    // A picture that had to be reduced gets the whole screen even when the window is sizeable.
    if (!sizeable || zoom < 100)
        window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

void ShowDocPreviewWindow(TDocPreviewer &previewer)
{
    QImage page;
    if (!previewer.RenderFirstPage(page, false))
        return;
    PreviewWindow window;
    // No frame means no close button, so closing is left to PreviewWindow.
    window.setWindowFlag(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(&window);
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(page));
    scroll->setWidget(label);
    scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(scroll);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}
