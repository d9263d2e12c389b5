#pragma once
// A dialog's row of OK, Apply and Cancel buttons, laid out by code on the bottom right
// of its form and scaled to the user-interface font. The row belongs to its form.
#include "foundation/TDlgButtonsMetrics.h"

#include <QObject>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>

class TDlgButton : public QPushButton
{
public:
    TDlgButton(int32_t index, QWidget *form);
    int32_t Index() const { return index_; }
    int32_t ModalResult() const { return DlgButtonModalResult(index_); }

private:
    int32_t index_;
};

class TDlgButtons : public QObject
{
public:
    // Receives the button clicked (or another sender a dialog passes on) and its index.
    using ClickEvent = std::function<void(QObject *sender, int32_t index)>;
    static constexpr int32_t kNoneClicked = 255;

    explicit TDlgButtons(QWidget *form);

    TDlgButtonsMetrics &Metrics() { return metrics_; }
    TDlgButtonSet ButtonSet() const { return set_; }
    void SetButtonSet(TDlgButtonSet set) { set_ = set; }
    void SetOnClick(ClickEvent onClick) { onClick_ = std::move(onClick); }
    TDlgButton *Button(int32_t index) const { return buttons_.at(index); }
    int32_t LastClicked() const { return lastClicked_; }
    void ForgetLastClicked() { lastClicked_ = kNoneClicked; }

    // Scales the metrics by the user-interface font, then rebuilds.
    void ScaleAndRebuild();
    // Makes the buttons of the set anew and places them; call again after changing the
    // set or the metrics.
    void Rebuild();

protected:
    // Keeps the row on the bottom right edge when the form changes size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ButtonClicked(TDlgButton *button);
    void Place();

    QWidget *form_;
    TDlgButtonsMetrics metrics_;
    TDlgButtonSet set_ = kDefaultDlgButtonSet;
    ClickEvent onClick_;
    std::array<TDlgButton *, DlgButtonCount> buttons_{};
    int32_t lastClicked_ = kNoneClicked;
};
