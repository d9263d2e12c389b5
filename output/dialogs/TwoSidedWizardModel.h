#pragma once
// The two-sided options wizard of one printer (TTwoSidePrnOptForm): duplex or not; for a
// duplex printer the binding; otherwise which side of a fed sheet the printer prints and
// how sheets reach the output tray. Next walks the pages and closes with OK on the last.
#include "output/TwoSidedOptions.h"
#include "platform/StringTypes.h"

#include <cstdint>

enum TTwoSidedWizardPage : uint8_t
{
    MainTabSheet,
    NonDuplexTabSheet1,
    NonDuplexTabSheet2,
    DuplexTabSheet,
};

class TwoSidedWizardModel
{
public:
    TwoSidedWizardModel(const AnsiString &printer, const TTwoSidedOptions &options);

    TTwoSidedOptions Options;

    WideString Caption() const;
    WideString MainLabel() const;
    TTwoSidedWizardPage Page() const { return page_; }
    bool BackEnabled() const { return page_ != MainTabSheet; }
    WideString NextCaption() const;
    // True when Next closed the wizard with OK.
    bool NextBtnClick();
    void BackBtnClick();

    void SetDuplex(bool duplex) { Options.Duplex = duplex ? 1 : 0; }
    void SetBinding(uint8_t binding) { Options.Binding = binding; }
    void SetPrintsToFront(bool front);
    void SetOutputFaceUp(bool up);
    bool PrintsToFront() const { return Options.Feed & kFeedPrintsFront; }
    bool OutputFaceUp() const { return Options.Feed & kFeedOutputFaceUp; }

private:
    AnsiString printer_;
    TTwoSidedWizardPage page_ = MainTabSheet;
};
