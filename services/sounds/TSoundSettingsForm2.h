/*
 * Declares a form that holds its SoundSettingsModel by value, next to the widgets and the click
 * handlers that work on it. The model therefore lives exactly as long as the form. The widget
 * pointers have no default here, so they may be used only once they have been set.
 */
#pragma once
// The "Sounds" dialog: the view of SoundSettingsModel. Every change applies at once;
// Cancel puts the settings back.
#include "forms/TStdDlgForm.h"
#include "platform/Clock.h"
#include "services/dialogs/SoundSettingsModel.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

class TSoundSettingsForm2 : public TStdDlgForm
{
public:
    TSoundSettingsForm2(TSoundManager &manager, QWidget *owner = nullptr);
    ~TSoundSettingsForm2() override;

    // Hands out a reference to the form's own member, so a caller must not keep it after the form
    // is gone.
    SoundSettingsModel &Model() { return model_; }

    QLineEdit *SchemeEdt;
    QPushButton *B;
    QPushButton *RmvBtn;
    QListWidget *EventLstBx;
    QComboBox *TWBox;
    QLineEdit *CustSndEdt;
    QPushButton *CustSndBrowseBtn;
    QPushButton *CustSndClearBtn;
    QPushButton *PlayBtn;
    QCheckBox *EnableChkBx;
    QPushButton *E;
    QPushButton *DisableAllBtn;
    QLabel *VolLbl;
    QSlider *VolBar;

    void BrowseBtnClick();
    void RmvBtnClick();
    void EventLstBxClick();
    void TWBoxClick();
    void CustSndBrowseBtnClick();
    void CustSndClearBtnClick();
    void PlayBtnClick();
    void EnableControlClick(QObject *sender);
    void VolBarChange();

    void ButtonClick(QObject *sender, int32_t index) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Refresh();
    void DrawEventRows();
    void PlaceTypewriterBox();

    SoundSettingsModel model_;
    bool refreshing_ = false;
    // Declared after model_, so it is destroyed first and the timer never outlives the model.
    std::unique_ptr<platform::ClockTimer> timer_;
};

// The Sounds dialog, modal, on the sound manager's settings.
void ShowSoundsDialog(TSoundManager &manager);
