#pragma once
// Answers a modal dialog of the given class from the test: answer runs once the dialog
// the code under test opens with exec() is shown; PressOk closes it as the user would,
// through the dialog's own checks.
#include "forms/TDlgButtons.h"
#include "forms/TStdDlgForm.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

template <class TForm> void WhenModalShown(std::function<void(TForm &)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *form = dynamic_cast<TForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        answer(*form);
    });
}

// As WhenModalShown, for a dialog that opens only after the code under test has run the
// event loop on its own (a loader's progress): looks for it every few milliseconds.
template <class TForm> void WhenModalAppears(std::function<void(TForm &)> answer)
{
    constexpr int kPollMs = 10;
    auto *poll = new QTimer;
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto *form = dynamic_cast<TForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*form);
    });
    poll->start();
}

inline void PressOk(TStdDlgForm &form)
{
    form.DlgButtons()->Button(dbOK)->click();
}
