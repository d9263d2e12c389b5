#pragma once
// The fixed tables of the message box: its four kinds, its eleven buttons and the
// optional messages the user may silence with "Do not show again".
#include <cstdint>

// Kind of a box: picks its caption, icon and sound.
enum TMsgDlgType : uint8_t
{
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
};

// Bit numbers of the buttons; a button set has one bit per button, and the buttons
// appear from left to right in bit order.
enum TMsgDlgBtn : int32_t
{
    mbYes = 0,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    MsgDlgBtnCount,
};

using TMsgDlgButtons = uint16_t;

constexpr TMsgDlgButtons ButtonBit(int32_t button)
{
    return static_cast<TMsgDlgButtons>(1u << button);
}
constexpr bool HasButton(TMsgDlgButtons set, int32_t button)
{
    return (set & ButtonBit(button)) != 0;
}

constexpr TMsgDlgButtons mbSetOK = ButtonBit(mbOK);
constexpr TMsgDlgButtons mbSetYesNo = ButtonBit(mbYes) | ButtonBit(mbNo);
constexpr TMsgDlgButtons mbSetYesNoCancel = mbSetYesNo | ButtonBit(mbCancel);
constexpr TMsgDlgButtons mbSetCancelRetry = ButtonBit(mbCancel) | ButtonBit(mbRetry);
constexpr TMsgDlgButtons mbSetAbortRetry = ButtonBit(mbAbort) | ButtonBit(mbRetry);

uint16_t KindCaptionId(uint8_t kind);
// The program event whose sound announces a box of this kind.
int32_t KindSoundEvent(uint8_t kind);

uint16_t ButtonCaptionId(int32_t button);
// The modal result a button answers; the Help button answers 0 and leaves the box open.
int32_t ButtonResult(int32_t button);

constexpr int32_t kOptionalMessageCount = 49;

struct TOptionalMessage
{
    uint16_t textId;
    TMsgDlgButtons buttons;
};

// entry must be 0 to kOptionalMessageCount - 1.
const TOptionalMessage &GetOptionalMessage(int32_t entry);
