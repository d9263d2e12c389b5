/*
 * Installs one event filter, owned by the page, on the page and on the child widgets it has at the
 * time of the call. Controls added afterwards are not covered.
 */
#include "sideboard/board/PageHotKeys.h"

#include <QComboBox>

namespace {

class PageHotKeyFilter : public QObject
{
public:
    PageHotKeyFilter(QObject *parent, std::function<bool(QKeyEvent &)> hotKey)
        : QObject(parent), hotKey_(std::move(hotKey))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !hotKey_)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        // Returning false lets these keys reach the control itself.
        if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Delete)
            return false;
        // A true result from the handler stops the key here; false passes it on to the control.
        return hotKey_(*key);
    }

private:
    std::function<bool(QKeyEvent &)> hotKey_;
};

bool InsideComboBox(const QWidget &widget)
{
    // Walking up the parents also finds the line edit inside an editable combo box.
    for (const QWidget *w = &widget; w != nullptr; w = w->parentWidget())
        if (qobject_cast<const QComboBox *>(w) != nullptr)
            return true;
    return false;
}

} // namespace

void EnablePageHotKeys(QWidget &page, const std::function<bool(QKeyEvent &)> &hotKey)
{
    auto *filter = new PageHotKeyFilter(&page, hotKey);
    page.installEventFilter(filter);
    for (QWidget *control : page.findChildren<QWidget *>())
        if (!InsideComboBox(*control))
            control->installEventFilter(filter);
}
