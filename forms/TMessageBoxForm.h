#pragma once
// The message box window: shows what its model says and reports clicks, Esc and closing
// back to it. The model decides every answer.
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"

#include <QDialog>

#include <cstdint>
#include <map>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QFrame;
class TMessageBoxModel;
struct TMessageBoxLayout;

class TMessageBoxForm : public QDialog
{
public:
    explicit TMessageBoxForm(TMessageBoxModel &model, QWidget *parent = nullptr);

    QAbstractButton *Button(int32_t button) const;
    QCheckBox *CheckBox() const { return checkBox_; }
    QFrame *Hint() const { return hint_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void AddIcon(const TMessageBoxLayout &layout, int32_t iconSize);
    void AddButtons(const TMessageBoxLayout &layout);
    void AddCheckBox(const TMessageBoxLayout &layout);
    void ShowHint(bool show);

    TMessageBoxModel &model_;
    std::map<int32_t, QAbstractButton *> buttons_;
    QCheckBox *checkBox_ = nullptr;
    QFrame *hint_ = nullptr;
    int32_t hintExtraHeight_ = 0;
};

// The window the message-box routine shows; empty when no window can be made (no
// application, or it is closing down).
std::optional<int32_t> ShowMessageBoxForm(TMessageBoxModel &model);
// The message-box routine's presenter that shows this window; the program installs it.
class MessageBoxFormPresenter : public MessageBoxPresenter
{
public:
    std::optional<int32_t> Show(TMessageBoxModel &model) override
    {
        return ShowMessageBoxForm(model);
    }
    void FireEvent(int32_t eventId) override { FireProgramEvent(eventId); }
};
