#pragma once
// Answers a dialog the code under test shows modally: answer runs on it once its event
// loop is running.
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

template <class Form> void WhenShown(std::function<void(Form &)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *form = dynamic_cast<Form *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        answer(*form);
    });
}
