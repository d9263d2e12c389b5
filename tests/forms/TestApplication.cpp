#include "TestApplication.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QApplication *application = nullptr;

// Closes the application after the last test, while Qt's own statics still exist.
class ApplicationEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        delete application;
        application = nullptr;
    }
};

[[maybe_unused]] const auto *environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

QApplication &TestApplication()
{
    static int argc = 1;
    static char name[] = "tests_forms";
    static char *argv[] = {name, nullptr};
    if (application == nullptr)
        application = new QApplication(argc, argv);
    return *application;
}

QTimer *OnNextModalWindow(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(&TestApplication());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
    return timer;
}
