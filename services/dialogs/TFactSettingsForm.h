#pragma once
// "Factory Settings": try the program with its default settings in a test copy that
// neither reads nor writes the settings file, or return to the default settings for good
// through a restart.
#include "forms/TFormEx.h"

#include <cstdint>
#include <functional>

class QPushButton;

// What the dialog asks of the running program and the machine.
struct FactorySettingsServices
{
    // A running test copy answered and was brought to the front.
    std::function<bool()> bringTestCopyForward;
    // Starts the program's own executable with "-dls -dss".
    std::function<bool()> startTestCopy;
    // The running instances, this one included.
    std::function<int32_t()> countInstances;
};

class FactorySettingsModel
{
public:
    explicit FactorySettingsModel(FactorySettingsServices services) : services_(std::move(services))
    {
    }

    // Brings a running test copy forward, else starts one.
    void LaunchTestCopy();
    // Refused while other instances run; otherwise true when the user confirmed.
    bool ConfirmSwitch();

private:
    FactorySettingsServices services_;
};

class TFactSettingsForm : public TFormEx
{
public:
    explicit TFactSettingsForm(FactorySettingsServices services, QWidget *owner = nullptr);

    QPushButton *Btn1;
    QPushButton *Btn2;

    void Btn1Click();
    void Btn2Click();

private:
    FactorySettingsModel model_;
};

// True when the user chose to switch to factory settings (the caller restarts).
bool ShowFactorySettingsDialog(const FactorySettingsServices &services);
