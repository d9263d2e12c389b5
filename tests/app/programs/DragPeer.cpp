// Another program for the end-to-end tests, at the edge of the machine: a window that takes
// text dropped on it and offers a file to drag from it.
//   drag_peer <received> <offered>
// The plain text of a drop is written to <received> once the drop is taken, whole or not
// at all; a press on the window starts dragging <offered> as a file.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

namespace {

class PeerWindow : public QWidget
{
public:
    PeerWindow(QString received, QString offered)
        : received_(std::move(received)), offered_(std::move(offered))
    {
        setWindowTitle("Drag Peer");
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { Offer(*event); }
    void dragMoveEvent(QDragMoveEvent *event) override { Offer(*event); }
    void dropEvent(QDropEvent *event) override
    {
        if (!event->mimeData()->hasText())
            return event->ignore();
        // The source learns the drop's action only after this returns; the test waits
        // for the file, so the action goes first.
        event->acceptProposedAction();
        QSaveFile file(received_);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(event->mimeData()->text().toUtf8());
            file.commit();
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(offered_)});
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        // The toolkit deletes the drag once the target has read it.
        drag->exec(Qt::CopyAction);
    }

private:
    // Text is taken as another program takes it: moved when the source lets it go.
    static void Offer(QDragMoveEvent &event)
    {
        if (event.mimeData()->hasText())
            event.acceptProposedAction();
        else
            event.ignore();
    }

    QString received_;
    QString offered_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return 2;
    PeerWindow window(arguments[1], arguments[2]);
    window.setGeometry(864, 300, 150, 200);
    window.show();
    return application.exec();
}
