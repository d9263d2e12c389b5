/*
 * Shows a button for each open document and turns clicks, drags and wheel turns on the bar into
 * actions. A TDocBarButton refers to its document by serial number and passes presses, moves and
 * releases to TDocBar, which keeps the hover, marker and scroll state. Refresh rebuilds the
 * buttons from the dispatcher's list and SelectDocument presses the active one; both end in
 * LayoutButtons, which computes the rectangles and has ApplyLayout set them. Refresh leaves the
 * new buttons unpressed, so SelectDocument must follow it. What the user changes goes into the
 * options or the dispatcher and is then reported through Changed.
 */
#include "app/shell/docbar/TDocBar.h"

#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "document/DocStateFlags.h"
#include "document/EditOptions.h"
#include "document/TDoc.h"
#include "docwindow/dragdrop/DocFormDragDrop.h"
#include "files/LoadStateFlags.h"
#include "foundation/EventSounds.h"
#include "foundation/FolderPaths.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// Not owned. The bar's destructor clears it, so MainDocBar never returns a destroyed bar.
TDocBar *mainDocBar = nullptr;

constexpr size_t kShownByte = 0;
constexpr size_t kPositionByte = 1;
constexpr size_t kRowsByte = 2;

constexpr int32_t kFlagExtensions = 0x80;
constexpr int32_t kFlagSorted = 0x400;
constexpr int32_t kFlagHorizontalAtSides = 0x800;
constexpr int32_t kFlagCentered = 0x8000;
constexpr int32_t kFlagMaximumWidth = 0x10000;
// "Do&uble-click buttons of the Document Bar to save documents".
constexpr int32_t kFlagDoubleClickSaves = 0x1000;

constexpr int kActivationDelayMs = 1000;
constexpr int kIconSize = 16;
constexpr int kCaptionMargin = 6;
constexpr int kCloseButtonSize = 14;
// The read-only mark: a square of two colours in alternating pixels behind the icon.
const QColor kReadOnlyA(139, 192, 152);
const QColor kReadOnlyB(251, 152, 59);

TDoc *DocOfSerial(int32_t serial)
{
    return FindOpenDocumentBySerial(serial);
}

std::vector<TDoc *> OpenDocs()
{
    // Refresh makes its buttons from this list, so a button's index then equals its document's
    // index here.
    std::vector<TDoc *> docs;
    if (TDocDispatcher *dispatcher = RunningDocumentDispatcher())
        for (int32_t i = 0; i < dispatcher->DocumentCount(); ++i)
            docs.push_back(dispatcher->Document(i));
    return docs;
}

int32_t IndexOfDoc(const std::vector<TDoc *> &docs, const TDoc *doc)
{
    for (auto i = static_cast<int32_t>(docs.size()) - 1; i >= 0; --i)
        if (docs[static_cast<size_t>(i)] == doc)
            return i;
    // Also the answer for a null document or one that has left the list; callers must test for it
    // before indexing.
    return -1;
}

QString CaptionOf(const TDoc &doc, bool extensions)
{
    const WideString name = ExtractFileName(doc.GetFilePath());
    QString caption = QString::fromStdU16String(name);
    if (!extensions) {
        // "notes.txt" becomes "notes" and "a.tar.gz" becomes "a.tar". A dot in first place is
        // kept, so ".profile" doesn't end up with an empty caption.
        const int dot = caption.lastIndexOf(u'.');
        if (dot > 0)
            caption.truncate(dot);
    }
    return caption;
}

QPixmap ReadOnlySquare(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixelColor(x, y, ((x + y) & 1) != 0 ? kReadOnlyB : kReadOnlyA);
    return QPixmap::fromImage(image);
}

} // namespace

TDocBarOptions ReadDocBarOptions()
{
    // Stored bytes may be out of range and are brought into it here: position 9 reads as dbpRight,
    // rows 0 as 1 and rows 9 as 5.
    const TViewOptions &view = GetOptionsHolder().View;
    TDocBarOptions o;
    o.Shown = view.DocBar[kShownByte] != 0;
    o.Position =
        static_cast<TDocBarPosition>(std::min<uint8_t>(view.DocBar[kPositionByte], dbpRight));
    o.Rows = std::clamp<int32_t>(view.DocBar[kRowsByte], 1, kDocBarMaxRows);
    o.Extensions = (view.Flags & kFlagExtensions) != 0;
    o.HideForSingle = (view.Flags & kDocBarHiddenForSingleFlag) != 0;
    o.Sorted = (view.Flags & kFlagSorted) != 0;
    o.HorizontalAtSides = (view.Flags & kFlagHorizontalAtSides) != 0;
    o.Centered = (view.Flags & kFlagCentered) != 0;
    o.MaximumWidth = (view.Flags & kFlagMaximumWidth) != 0;
    return o;
}

void StoreDocBarRows(int32_t rows)
{
    // Writes the option and raises no pending flag; the caller has to report the change.
    GetOptionsHolder().View.DocBar[kRowsByte] =
        static_cast<uint8_t>(std::clamp(rows, 1, kDocBarMaxRows));
}

TDocBar *MainDocBar()
{
    return mainDocBar;
}

void SetMainDocBar(TDocBar *bar)
{
    mainDocBar = bar;
}

// ---------------------------------------------------------------------------------------

TDocBarButton::TDocBarButton(TDocBar &bar, TDoc &doc)
    : QWidget(&bar), bar_(bar), serial_(doc.SerialNumber())
{
    setObjectName(QStringLiteral("DocBarButton"));
    setMouseTracking(true);
    // Caption, tool tip and icon are settled here for the button's life. RefreshMarks later
    // updates the modified and read-only marks alone, so a changed file name shows after the next
    // Refresh.
    caption_ = CaptionOf(doc, bar.Options().Extensions);
    setToolTip(QString::fromStdU16String(doc.GetFilePath()));
    readOnly_ = doc.StateFlag(sfReadOnly);
    modified_ = doc.Modified();
    if (doc.StateFlag(sfRevoveZedu)) {
        icon_ = QIcon(QPixmap::fromImage(GetCommandImageBitmap(kCmdRevoveZedu)));
    } else {
        const WideString extension = FileExtension(ExtractFileName(doc.GetFilePath()));
        iconName_ = bar.IconNameOfExtension(QString::fromStdU16String(extension));
        icon_ = QIcon::fromTheme(iconName_);
        // The theme may lack the icon for this type; the style's plain file icon then stands in.
        if (icon_.isNull())
            icon_ = style()->standardIcon(QStyle::SP_FileIcon);
    }
}

TDoc *TDocBarButton::Doc() const
{
    // Looked up anew at each call, because the document can close while its button still exists.
    // Callers must expect null.
    return DocOfSerial(serial_);
}

QString TDocBarButton::ShownCaption() const
{
    // The length less the icon and three margins: before the icon, between icon and text, and
    // after the text. A button 160 long leaves 160 - 16 - 18 = 126. With turned text the length is
    // the height.
    const int room = (VerticalText ? height() : width()) - kIconSize - 3 * kCaptionMargin;
    return fontMetrics().elidedText(caption_, Qt::ElideRight, std::max(0, room));
}

void TDocBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect face = rect().adjusted(1, 1, -1, -1);
    const QPalette &colors = palette();
    if (Down) {
        painter.fillRect(face, colors.color(QPalette::Midlight));
        painter.setPen(colors.color(QPalette::Dark));
        // A QRect drawn with a one-pixel pen reaches one pixel further right and down than its
        // size, hence the -1 on both sides.
        painter.drawRect(face.adjusted(0, 0, -1, -1));
    } else if (underMouse()) {
        painter.setPen(colors.color(QPalette::Mid));
        painter.drawRect(face.adjusted(0, 0, -1, -1));
    }
    if (Selected) {
        QPen dashed(colors.color(QPalette::Text), 1, Qt::DashLine);
        painter.setPen(dashed);
        painter.drawRect(face.adjusted(1, 1, -2, -2));
    }
    if (VerticalText) {
        // Drawn as a horizontal button turned by 90 degrees.
        painter.translate(0, height());
        painter.rotate(-90);
        // After the turn x runs from the bottom edge upwards, and length and breadth change
        // places: a button 26 wide and 160 high gets a face of 158 by 24. The frames above are
        // drawn before the turn and need no such swap.
        face = QRect(1, 1, height() - 2, width() - 2);
    }
    const QRect iconRect(face.left() + kCaptionMargin, face.top() + (face.height() - kIconSize) / 2,
                         kIconSize, kIconSize);
    // Four pixels larger than the icon, so a border of two shows on each side of it.
    if (readOnly_)
        painter.drawPixmap(iconRect.adjusted(-2, -2, 2, 2), ReadOnlySquare(kIconSize + 4));
    icon_.paint(&painter, iconRect);
    painter.setPen(modified_ ? QColor(Qt::red) : colors.color(QPalette::ButtonText));
    const QRect text(iconRect.right() + kCaptionMargin, face.top(),
                     face.right() - iconRect.right() - 2 * kCaptionMargin, face.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, ShownCaption());
}

void TDocBarButton::mousePressEvent(QMouseEvent *event)
{
    bar_.ButtonPressed(*this, *event);
}

void TDocBarButton::mouseMoveEvent(QMouseEvent *event)
{
    bar_.ButtonMoved(*this, *event);
}

void TDocBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    bar_.ButtonReleased(*this, *event);
}

void TDocBarButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click here and not to mousePressEvent. pressed_
    // therefore stays false, and the release that follows does nothing in ButtonReleased.
    if (event->button() != Qt::LeftButton)
        return;
    if ((GetOptionsHolder().General.FlagsDOn & kFlagDoubleClickSaves) == 0)
        return;
    if (TDoc *doc = Doc()) {
        // The save command is given no document, so the one clicked has to be active before it
        // runs.
        doc->ActivateWindow();
        ExecuteCommand(kCmdSaveDocument);
    }
}

void TDocBarButton::enterEvent(QEnterEvent *)
{
    bar_.ButtonHovered(this);
    update();
}

void TDocBarButton::leaveEvent(QEvent *)
{
    bar_.ButtonLeft(*this);
    update();
}

// ---------------------------------------------------------------------------------------

TDocBar::TDocBar(QWidget *parent)
    : QWidget(parent), metrics_(TDocBarMetrics::Scaled(logicalDpiX())), marker_(new QWidget(this)),
      closeButton_(new QToolButton(this)), back_(new QToolButton(this)),
      forward_(new QToolButton(this)), more_(new QToolButton(this))
{
    setObjectName(QStringLiteral("DocBar"));
    setMouseTracking(true);
    setAcceptDrops(true);
    options_ = ReadDocBarOptions();
    marker_->setObjectName(QStringLiteral("DocBarMarker"));
    // The marker lies over the buttons during a drag and must not take mouse events from them.
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker_->setAutoFillBackground(true);
    QPalette markerColors = marker_->palette();
    markerColors.setColor(QPalette::Window, palette().color(QPalette::WindowText));
    marker_->setPalette(markerColors);
    marker_->hide();
    closeButton_->setObjectName(QStringLiteral("DocBarCloseButton"));
    closeButton_->setToolTip(QStringLiteral("Close"));
    closeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton_->setAutoRaise(true);
    closeButton_->setFixedSize(kCloseButtonSize, kCloseButtonSize);
    closeButton_->hide();
    connect(closeButton_, &QToolButton::clicked, this, [this] { CloseFromButton(); });
    // The close button is the bar's child, so leaving it sends no leave event to the document
    // button beneath; eventFilter catches it instead.
    closeButton_->installEventFilter(this);
    for (QToolButton *arrow : {back_, forward_}) {
        arrow->setAutoRaise(true);
        arrow->hide();
    }
    back_->setObjectName(QStringLiteral("DocBarBack"));
    forward_->setObjectName(QStringLiteral("DocBarForward"));
    connect(back_, &QToolButton::clicked, this, [this] { Scroll(-1); });
    connect(forward_, &QToolButton::clicked, this, [this] { Scroll(1); });
    more_->setObjectName(QStringLiteral("DocBarMore"));
    more_->setText(QStringLiteral("More..."));
    more_->setAutoRaise(true);
    more_->hide();
    connect(more_, &QToolButton::clicked, this, [] { ExecuteCommand(kCmdActivateDocument); });
    activationTimer_.setSingleShot(true);
    // A coarse timer may fire a twentieth early; the document waits the whole second.
    activationTimer_.setTimerType(Qt::PreciseTimer);
    activationTimer_.setInterval(kActivationDelayMs);
    connect(&activationTimer_, &QTimer::timeout, this, [this] { TimerFired(); });
    // Stays hidden until DocBarPlacement::Update has placed and sized it.
    hide();
}

TDocBar::~TDocBar()
{
    if (mainDocBar == this)
        mainDocBar = nullptr;
}

bool TDocBar::AtSide() const
{
    return options_.Position == dbpLeft || options_.Position == dbpRight;
}

bool TDocBar::Vertical() const
{
    // True when the text is turned. A side bar with horizontal buttons is AtSide but not Vertical,
    // and the two are not interchangeable: scroll arrows and drop slots go by AtSide.
    return AtSide() && !options_.HorizontalAtSides;
}

int32_t TDocBar::Thickness() const
{
    return DocBarThickness(metrics_, options_.Rows);
}

QString TDocBar::IconNameOfExtension(const QString &extension)
{
    const QString key = extension.toLower();
    // Cached by lower-case extension, so many documents of one type cost one lookup in the MIME
    // database.
    auto found = iconNames_.find(key);
    if (found != iconNames_.end())
        return found->second;
    // The name alone decides: a document without a file still gets its type's icon.
    static const QMimeDatabase types;
    // The extension has to bring its dot, since it is joined straight to "file" to form a name
    // such as "file.txt".
    const QMimeType type =
        types.mimeTypeForFile(QStringLiteral("file") + key, QMimeDatabase::MatchExtension);
    QString name = type.iconName();
    // The generic name is taken when the theme has it and lacks the exact one. If it has neither,
    // the exact name is returned and the button falls back to the style's icon.
    if (!QIcon::hasThemeIcon(name) && QIcon::hasThemeIcon(type.genericIconName()))
        name = type.genericIconName();
    iconNames_.emplace(key, name);
    return name;
}

void TDocBar::Clear()
{
    // hot_ may point to one of the buttons deleted below, so it is dropped first.
    hot_ = nullptr;
    closeButton_->hide();
    for (TDocBarButton *button : buttons_)
        delete button;
    buttons_.clear();
}

void TDocBar::Refresh()
{
    options_ = ReadDocBarOptions();
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    // Sorting changes the dispatcher's own list, so it has to come before the buttons are made
    // from that list.
    if (options_.Sorted && dispatcher != nullptr)
        dispatcher->SortDocumentsByName();
    // Keeps the bar from painting while its buttons are half replaced.
    setUpdatesEnabled(false);
    Clear();
    for (TDoc *doc : OpenDocs()) {
        auto *button = new TDocBarButton(*this, *doc);
        button->VerticalText = Vertical();
        buttons_.push_back(button);
    }
    // Since one arm is a temporary, the conditional yields a copy, which the reference keeps alive
    // to the end of the function.
    const std::vector<TDoc *> &selected =
        dispatcher ? dispatcher->SelectedTogether() : std::vector<TDoc *>();
    for (TDocBarButton *button : buttons_)
        button->Selected =
            std::find(selected.begin(), selected.end(), button->Doc()) != selected.end();
    setUpdatesEnabled(true);
    LayoutButtons(false);
}

TDocBarButton *TDocBar::FindButtonOfDocument(const TDoc *doc) const
{
    if (doc == nullptr)
        return nullptr;
    // Compares serial numbers and reads the one of doc, so doc must still be alive, in
    // DocumentRemoved too.
    for (TDocBarButton *button : buttons_)
        if (button->Serial() == doc->SerialNumber())
            return button;
    return nullptr;
}

void TDocBar::DocumentRemoved(const TDoc *doc)
{
    TDocBarButton *button = FindButtonOfDocument(doc);
    if (button == nullptr)
        return;
    // The close button belongs to the hovered button and must go with it, or a click would find a
    // deleted button through hot_.
    if (hot_ == button) {
        hot_ = nullptr;
        closeButton_->hide();
    }
    std::erase(buttons_, button);
    delete button;
    // The indices behind the removed button have shifted. No button counts as active until the
    // next SelectDocument.
    activeIndex_ = -1;
    LayoutButtons(false);
}

void TDocBar::SelectDocument(TDoc *doc, bool scrollToActive)
{
    activeIndex_ = -1;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool down = doc != nullptr && buttons_[i]->Serial() == doc->SerialNumber();
        if (down)
            activeIndex_ = static_cast<int32_t>(i);
        // Repaints just the buttons whose state changes, usually the old and the new active one.
        if (buttons_[i]->Down != down) {
            buttons_[i]->Down = down;
            buttons_[i]->update();
        }
    }
    LayoutButtons(scrollToActive);
}

void TDocBar::LayoutButtons(bool scrollToActive)
{
    TDocBarLayoutInput in;
    in.Position = options_.Position;
    in.Size = size();
    // In the band the height is given from outside and the stored row count doesn't apply: at a
    // row height of 26, a height of 52 makes two rows and anything under 52 makes one.
    in.Rows = options_.Position == dbpEmbedded ? std::max(1, height() / metrics_.RowHeight)
                                               : options_.Rows;
    in.Count = static_cast<int32_t>(buttons_.size());
    in.Active = activeIndex_;
    in.FirstVisible = firstVisible_;
    in.Centered = options_.Centered;
    in.VerticalButtons = Vertical();
    in.ScrollToActive = scrollToActive;
    layout_ = LayOutDocBar(metrics_, in);
    // The layout returns the scroll position it actually used; keeping it makes the next layout or
    // scroll step start from there.
    firstVisible_ = layout_.FirstVisible;
    ApplyLayout();
}

void TDocBar::ApplyLayout()
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const QRect &r = layout_.Buttons[i];
        // A null rectangle means scrolled out. Such a button is hidden but keeps its old geometry,
        // which is why ButtonAt tests visibility as well.
        buttons_[i]->setVisible(!r.isNull());
        if (!r.isNull())
            buttons_[i]->setGeometry(r);
    }
    more_->setVisible(!layout_.More.isNull());
    if (!layout_.More.isNull())
        more_->setGeometry(layout_.More);
    back_->setVisible(layout_.Scrolling);
    forward_->setVisible(layout_.Scrolling);
    if (layout_.Scrolling) {
        const bool vertical = Vertical() || AtSide();
        back_->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
        forward_->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
        back_->setGeometry(layout_.Back);
        forward_->setGeometry(layout_.Forward);
        back_->setEnabled(layout_.BackEnabled);
        forward_->setEnabled(layout_.ForwardEnabled);
    }
    // Scrolling or a new size may have hidden the hovered button; its close button would otherwise
    // float over another document.
    if (hot_ != nullptr && !hot_->isVisible()) {
        hot_ = nullptr;
        closeButton_->hide();
    }
}

void TDocBar::Scroll(int32_t direction)
{
    firstVisible_ =
        ScrollDocBar(layout_, options_.Rows, static_cast<int32_t>(buttons_.size()), direction);
    LayoutButtons(false);
}

void TDocBar::NotifyChanged()
{
    if (Changed)
        Changed();
}

void TDocBar::resizeEvent(QResizeEvent *)
{
    // The buttons are in no Qt layout, so a new size, such as one set by DocBarPlacement::Size,
    // reaches them through here.
    LayoutButtons(false);
}

void TDocBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The line at the inner edge, by the grip.
    switch (options_.Position) {
    case dbpTop:
        painter.drawLine(0, height() - 1, width(), height() - 1);
        break;
    case dbpBottom:
        painter.drawLine(0, 0, width(), 0);
        break;
    case dbpLeft:
        painter.drawLine(width() - 1, 0, width() - 1, height());
        break;
    default:
        painter.drawLine(0, 0, 0, height());
        break;
    }
}

// The menu opened at the press; a tool band holding the bar must not open its own.
void TDocBar::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void TDocBar::RefreshMarks()
{
    // Runs at each update of a shown bar, so it compares first and repaints a button only when one
    // of its marks changed.
    for (TDocBarButton *button : buttons_) {
        const TDoc *doc = button->Doc();
        if (doc == nullptr)
            continue;
        const bool modified = doc->Modified();
        const bool readOnly = doc->StateFlag(sfReadOnly);
        if (modified != button->modified_ || readOnly != button->readOnly_) {
            button->modified_ = modified;
            button->readOnly_ = readOnly;
            button->update();
        }
    }
}

void TDocBar::wheelEvent(QWheelEvent *event)
{
    if (!layout_.Scrolling)
        return;
    // One event is one step, however large the delta: a turn upwards scrolls back, a turn
    // downwards forward.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        Scroll(delta > 0 ? -1 : 1);
}

// The grip at the inner edge resizes the rows at the top and bottom and, with vertical
// buttons, the columns at the sides.
void TDocBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (ContextMenu)
            ContextMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // At 96 DPI the grip is 4 + 2 = 6 pixels deep, so a top bar 30 high is gripped from y = 24
    // down. In the band no case matches and the bar can't be resized.
    const int grip = metrics_.GripBand + metrics_.Edge;
    bool inGrip = false;
    switch (options_.Position) {
    case dbpTop:
        inGrip = at.y() >= height() - grip;
        break;
    case dbpBottom:
        inGrip = at.y() < grip;
        break;
    case dbpLeft:
        inGrip = at.x() >= width() - grip;
        break;
    case dbpRight:
        inGrip = at.x() < grip;
        break;
    default:
        break;
    }
    resizing_ = inGrip;
}

void TDocBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!resizing_) {
        const bool sides = AtSide();
        setCursor(sides ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        return;
    }
    // The distance from the outer edge decides the rows.
    int32_t distance = 0;
    // The pressed bar keeps receiving moves from outside its area, so the distance can exceed its
    // size: for a bottom bar 60 high, y = -20 gives 60 + 20 = 80.
    switch (options_.Position) {
    case dbpTop:
        distance = at.y();
        break;
    case dbpBottom:
        distance = height() - at.y();
        break;
    case dbpLeft:
        distance = at.x();
        break;
    default:
        distance = width() - at.x();
        break;
    }
    if (AtSide() && !Vertical()) {
        // Horizontal buttons at a side: the width is free, kept as "DocBarWidth".
        GetOptionsHolder().View.DocBarWidth = std::max(metrics_.BaseWidth, distance);
        // Just the lower limit is applied to the stored width; DocBarPlacement::Size limits it to
        // a third of the screen when it sets the width.
        NotifyChanged();
        return;
    }
    const int32_t rows = DocBarRowsAt(metrics_, distance);
    // Moves within the same row count change nothing. On a change options_ is updated at once, so
    // Thickness gives the new height or width without a Refresh, and the resize that follows lays
    // the buttons out.
    if (rows != options_.Rows) {
        options_.Rows = rows;
        StoreDocBarRows(rows);
        NotifyChanged();
    }
}

void TDocBar::mouseReleaseEvent(QMouseEvent *)
{
    resizing_ = false;
}

int32_t TDocBar::IndexOf(const TDocBarButton &button) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == &button)
            return static_cast<int32_t>(i);
    return -1;
}

TDocBarButton *TDocBar::ButtonAt(QPoint at) const
{
    for (TDocBarButton *button : buttons_)
        if (button->isVisible() && button->geometry().contains(at))
            return button;
    return nullptr;
}

void TDocBar::ButtonPressed(TDocBarButton &button, QMouseEvent &event)
{
    if (event.button() == Qt::LeftButton) {
        // A left press is just noted. The document is activated at the release, because until then
        // the press may still turn into a drag.
        button.pressedAt_ = event.position().toPoint();
        button.pressed_ = true;
        button.dragging_ = false;
        return;
    }
    if (event.button() == Qt::RightButton) {
        // A right press during a drag cancels it. EndDrag clears pressed_, so the later release of
        // the left button neither moves nor closes the document.
        if (button.dragging_) {
            EndDrag(button);
            return;
        }
        // Activated before the menu opens, so that its commands meet this document as the active
        // one.
        if (TDoc *doc = button.Doc())
            doc->ActivateWindow();
        if (ContextMenu)
            ContextMenu(event.globalPosition().toPoint());
    }
}

void TDocBar::ButtonMoved(TDocBarButton &button, QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    if (!button.pressed_) {
        ButtonHovered(&button);
        return;
    }
    // Below the system's drag distance the movement still counts as a click, so a slightly
    // unsteady hand doesn't start a drag.
    if (!button.dragging_ &&
        (at - button.pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!button.dragging_) {
        button.dragging_ = true;
        closeButton_->hide();
    }
    const QPoint onBar = button.mapTo(this, at);
    const int32_t index = IndexOf(button);
    // A side bar is taken as vertical here even when its buttons are horizontal, since the slots
    // are then compared from top to bottom.
    const bool vertical = AtSide();
    markerSlot_ = -1;
    if (rect().contains(onBar)) {
        const int32_t slot = DocBarDropSlot(layout_, onBar, vertical);
        // A slot that would leave the button where it is, or any slot while sorting, gets no
        // marker, and a release there does nothing.
        if (DocBarSlotMoves(index, slot, options_.Sorted))
            markerSlot_ = slot;
        button.setCursor(Qt::ArrowCursor);
    } else {
        // Outside the bar the cursor tells what a release would do: the hand means the document
        // closes, the forbidden sign that nothing happens.
        button.setCursor(DocBarReleaseCloses(rect(), onBar, QApplication::startDragDistance())
                             ? Qt::PointingHandCursor
                             : Qt::ForbiddenCursor);
    }
    if (markerSlot_ < 0) {
        marker_->hide();
        return;
    }
    // An I-beam at the slot's edge, across the bar's rows.
    const bool atEnd = markerSlot_ >= static_cast<int32_t>(buttons_.size()) ||
                       layout_.Buttons[static_cast<size_t>(markerSlot_)].isNull();
    // A slot past the last visible button has no rectangle of its own, so the marker goes to the
    // far edge of the button before it: with four buttons, slot 4 uses button 3.
    const QRect near = atEnd ? layout_.Buttons[static_cast<size_t>(markerSlot_ - 1)]
                             : layout_.Buttons[static_cast<size_t>(markerSlot_)];
    // Three pixels thick and centred on the edge: for a left edge at 100 it covers 99 to 101.
    if (vertical)
        marker_->setGeometry(near.left(), (atEnd ? near.bottom() : near.top()) - 1, near.width(),
                             3);
    else
        marker_->setGeometry((atEnd ? near.right() : near.left()) - 1, near.top(), 3,
                             near.height());
    marker_->show();
    marker_->raise();
}

void TDocBar::EndDrag(TDocBarButton &button)
{
    button.dragging_ = false;
    button.pressed_ = false;
    button.unsetCursor();
    // Forgets the drop slot as well, so a caller that still needs it must copy it first.
    markerSlot_ = -1;
    marker_->hide();
}

void TDocBar::ButtonReleased(TDocBarButton &button, QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton || !button.pressed_)
        return;
    const QPoint onBar = button.mapTo(this, event.position().toPoint());
    // Both values are read before EndDrag resets them.
    const bool dragged = button.dragging_;
    const int32_t slot = markerSlot_;
    EndDrag(button);
    const int32_t serial = button.Serial();
    if (!dragged) {
        ButtonClicked(button, event.modifiers());
        return;
    }
    TDoc *doc = DocOfSerial(serial);
    if (doc == nullptr)
        return;
    if (rect().contains(onBar)) {
        TDocDispatcher *dispatcher = RunningDocumentDispatcher();
        // The index is looked up in the current document list and not taken from the button, as
        // the list may have changed during the drag.
        const int32_t index = IndexOfDoc(OpenDocs(), doc);
        if (dispatcher == nullptr || slot < 0 || !DocBarSlotMoves(index, slot, options_.Sorted))
            return;
        dispatcher->MoveDocument(index, DocBarMoveTarget(index, slot));
        Refresh();
        // The scroll position is kept, so the bar doesn't jump after the drop.
        SelectDocument(GetActiveDocument(), false);
        NotifyChanged();
    } else if (DocBarReleaseCloses(rect(), onBar, QApplication::startDragDistance())) {
        // The close command acts on the active document, so the dragged one is brought forward
        // first.
        doc->ActivateWindow();
        ExecuteCommand(kCmdCloseActiveDocument);
    }
}

void TDocBar::ButtonClicked(TDocBarButton &button, Qt::KeyboardModifiers modifiers)
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    TDoc *doc = button.Doc();
    if (dispatcher == nullptr || doc == nullptr)
        return;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    if (shift || ctrl) {
        const std::vector<TDoc *> docs = OpenDocs();
        std::vector<int32_t> selected;
        // A selected document that has left the list gives -1 here; the loop below skips negative
        // indices before using them.
        for (TDoc *d : dispatcher->SelectedTogether())
            selected.push_back(IndexOfDoc(docs, d));
        selected = DocBarClickSelection(std::move(selected),
                                        IndexOfDoc(docs, dispatcher->ActiveDocument()),
                                        IndexOfDoc(docs, doc), shift, ctrl);
        std::vector<TDoc *> together;
        for (int32_t i : selected)
            if (i >= 0)
                together.push_back(docs[static_cast<size_t>(i)]);
        dispatcher->SetSelectedTogether(std::move(together));
        // The dashed frames follow what the dispatcher holds after the call, not the list passed
        // to it.
        for (TDocBarButton *b : buttons_) {
            const std::vector<TDoc *> &now = dispatcher->SelectedTogether();
            b->Selected = std::find(now.begin(), now.end(), b->Doc()) != now.end();
            b->update();
        }
        NotifyChanged();
    }
    // Also done after a Ctrl- or Shift-click: the clicked document comes forward whether it was
    // added to the selection or taken out.
    doc->ActivateWindow();
    // Presses the button of the document that is active now, even if activation failed or chose
    // another. Without scrolling, the clicked button stays under the cursor.
    SelectDocument(GetActiveDocument(), false);
}

void TDocBar::ButtonHovered(TDocBarButton *button)
{
    // ButtonMoved calls this at each mouse move without a press, so an unchanged button must cost
    // nothing.
    if (button == hot_)
        return;
    hot_ = button;
    if (button == nullptr || button->dragging_) {
        closeButton_->hide();
        return;
    }
    // The geometry is in the bar's coordinates, which suit the close button because it is a child
    // of the bar, not of the document button.
    const QRect r = button->geometry();
    const int margin = 4;
    if (button->VerticalText)
        closeButton_->move(r.left() + (r.width() - kCloseButtonSize) / 2,
                           r.bottom() - margin - kCloseButtonSize);
    else
        closeButton_->move(r.right() - margin - kCloseButtonSize,
                           r.top() + (r.height() - kCloseButtonSize) / 2);
    closeButton_->show();
    closeButton_->raise();
}

// Leaving the close button off its document's button hides it too.
bool TDocBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == closeButton_ && event->type() == QEvent::Leave && hot_ != nullptr)
        ButtonLeft(*hot_);
    return QWidget::eventFilter(watched, event);
}

// The close button stands on the button: moving onto it is no leaving.
void TDocBar::ButtonLeft(TDocBarButton &button)
{
    // A late leave event from an earlier button must not take the close button away from the one
    // hovered now.
    if (hot_ != &button || button.dragging_)
        return;
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (button.geometry().contains(at))
        return;
    hot_ = nullptr;
    closeButton_->hide();
}

void TDocBar::CloseFromButton()
{
    closeButton_->hide();
    // The document is fetched before hot_ is cleared, since hot_ is the sole link from the close
    // button to it.
    TDoc *doc = hot_ != nullptr ? hot_->Doc() : nullptr;
    hot_ = nullptr;
    if (doc == nullptr)
        return;
    if (doc != GetActiveDocument())
        doc->ActivateWindow();
    ExecuteCommand(kCmdCloseActiveDocument);
}

// Data dragged from outside: the document under the cursor comes forward after a second.
void TDocBar::dragEnterEvent(QDragEnterEvent *event)
{
    // Refused when drag and drop is switched off in the edit options, or when the source offers
    // neither copy nor move.
    if ((GetEditOptions().EditFlags() & kEditFlagDragDrop) == 0 ||
        !(event->possibleActions() & (Qt::CopyAction | Qt::MoveAction))) {
        event->ignore();
        return;
    }
    event->accept();
    // A QDragEnterEvent is also a QDragMoveEvent, so the first position is judged like the later
    // ones and may still be ignored when it lies on no button.
    dragMoveEvent(event);
}

void TDocBar::dragMoveEvent(QDragMoveEvent *event)
{
    TDocBarButton *button = ButtonAt(event->position().toPoint());
    TDoc *doc = button != nullptr ? button->Doc() : nullptr;
    if (doc == nullptr) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    // Copies when Ctrl alone is held or the source offers no move. Ctrl with Shift isn't an exact
    // match and moves if it can.
    const bool copy =
        event->modifiers() == Qt::ControlModifier || !(event->possibleActions() & Qt::MoveAction);
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    // The active document is already in front, so a wait begun over another button is given up.
    // Serial 0 stands for no document waiting.
    if (doc == GetActiveDocument()) {
        activationTimer_.stop();
        hoveredSerial_ = 0;
    } else if (hoveredSerial_ != button->Serial() || !activationTimer_.isActive()) {
        // Move events keep coming while the cursor is over a button. Starting the timer at each of
        // them would put off the activation without end, so it starts for another document or when
        // it isn't running.
        hoveredSerial_ = button->Serial();
        activationTimer_.start();
    }
}

void TDocBar::dragLeaveEvent(QDragLeaveEvent *)
{
    // Without this the document would still come forward after the cursor had left the bar.
    activationTimer_.stop();
    hoveredSerial_ = 0;
}

void TDocBar::dropEvent(QDropEvent *event)
{
    activationTimer_.stop();
    hoveredSerial_ = 0;
    // The data goes to the active document, not to the one whose button lies under the cursor.
    // Hovering for a second first makes that document the active one.
    TDoc *active = GetActiveDocument();
    if (active == nullptr || !DocFormDragDropSlot().Installed()) {
        event->ignore();
        return;
    }
    DocFormDragDrop &drops = GetDocFormDragDrop();
    const DropOffer offer = drops.ReadOffer(*event->mimeData());
    // Nothing in the data can be used, so the event is refused and the source learns that no drop
    // took place.
    if (!offer.Any()) {
        event->ignore();
        return;
    }
    drops.Drop(*active, *event->mimeData(), offer, (event->modifiers() & Qt::ControlModifier) != 0);
    event->acceptProposedAction();
}

void TDocBar::TimerFired()
{
    activationTimer_.stop();
    // The document is found by its serial number because it may have closed during the second of
    // waiting; null then ends the matter.
    TDoc *doc = DocOfSerial(hoveredSerial_);
    hoveredSerial_ = 0;
    if (doc == nullptr)
        return;
    {
        // The inner block limits the suppression to the activation; it has ended when the bar is
        // updated below.
        const SoundSuppression quiet;
        doc->ActivateWindow();
    }
    SelectDocument(GetActiveDocument(), false);
    NotifyChanged();
}
