/*
 * Hands out one QApplication, built on the first request and again after a close.
 */
#include "support/HeadlessApplication.h"

#include <QApplication>

#include <cstdlib>

namespace {

QApplication *application = nullptr;

} // namespace

QApplication &EnsureHeadlessApplication()
{
    // QApplication keeps references to argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "quillmar-headless";
    static char *argv[] = {name, nullptr};
    if (application == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = new QApplication(argc, argv);
    }
    return *application;
}

void CloseHeadlessApplication()
{
    delete application;
    application = nullptr;
}
