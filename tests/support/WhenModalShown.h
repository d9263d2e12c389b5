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

inline void PressOk(TStdDlgForm &form)
{
    form.DlgButtons()->Button(dbOK)->click();
}
