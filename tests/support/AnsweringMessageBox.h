#pragma once
// Message boxes in tests: for the lifetime of the object every box goes to a function that
// answers it in place of a window.
#include "foundation/MessageBox.h"

#include <functional>
#include <optional>
#include <utility>

class AnsweringMessageBox : public MessageBoxPresenter
{
public:
    using Answer = std::function<std::optional<int32_t>(TMessageBoxModel &)>;

    explicit AnsweringMessageBox(Answer answer)
        : answer_(std::move(answer)), installed_(MessageBoxSlot(), *this)
    {
    }

    std::optional<int32_t> Show(TMessageBoxModel &model) override { return answer_(model); }

private:
    Answer answer_;
    ScopedService<MessageBoxPresenter> installed_;
};
