/*
 * Holds the lookup tables behind message boxes and the functions that read them. Kinds, buttons
 * and optional messages are small numbers that serve as table indexes or as offsets from a first
 * text or event number, so the order of rows and texts carries the meaning. The two array lookups
 * are range-checked and throw std::out_of_range; the offset functions just add.
 */
#include "foundation/MessageBoxTables.h"

#include "embedded/UITextIds.h"
#include "foundation/ModalResult.h"

#include <array>

namespace {

constexpr int32_t kFirstKindSoundEvent = 1000;

// Indexed by button bit number, which differs from the modal result: mbYes is 0 and answers 6,
// mbOK is 2 and answers 1. The last row belongs to Help.
constexpr std::array<int32_t, MsgDlgBtnCount> buttonResults = {
    mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};

constexpr TMsgDlgButtons kNoIgnore = ButtonBit(mbNo) | ButtonBit(mbIgnore);

// The position of a row is its entry number, so a row inserted in the middle would renumber the
// ones after it. Entry 11, for example, is text 1805 with Yes and No.
constexpr std::array<TOptionalMessage, kOptionalMessageCount> optionalMessages = {{
    {208, mbSetYesNo},       {223, mbSetYesNo},  {224, mbSetYesNo},        {268, mbSetYesNoCancel},
    {271, mbSetYesNoCancel}, {545, kNoIgnore},   {554, mbSetYesNo},        {577, mbSetYesNo},
    {2480, mbSetOK},         {1002, mbSetYesNo}, {1657, mbSetYesNo},       {1805, mbSetYesNo},
    {1800, mbSetYesNo},      {548, mbSetYesNo},  {595, mbSetYesNo},        {940, mbSetYesNo},
    {997, mbSetYesNo},       {1856, mbSetYesNo}, {518, mbSetYesNoCancel},  {519, mbSetYesNoCancel},
    {520, mbSetYesNoCancel}, {1880, mbSetOK},    {1882, mbSetYesNo},       {1658, mbSetYesNo},
    {1659, mbSetYesNo},      {1660, mbSetYesNo}, {1789, mbSetYesNoCancel}, {308, mbSetYesNoCancel},
    {1441, mbSetYesNo},      {1909, mbSetOK},    {597, mbSetYesNo},        {1806, mbSetYesNo},
    {1688, mbSetYesNo},      {1689, mbSetYesNo}, {1690, mbSetYesNo},       {1709, mbSetYesNo},
    {626, mbSetYesNo},       {2035, mbSetYesNo}, {1793, mbSetYesNo},       {1656, mbSetOK},
    {1652, mbSetYesNo},      {1663, mbSetYesNo}, {299, mbSetYesNo},        {1645, mbSetOK},
    {1835, mbSetYesNo},      {207, mbSetOK},     {2483, mbSetOK},          {2485, mbSetOK},
    {2486, mbSetOK},
}};

} // namespace

uint16_t KindCaptionId(uint8_t kind)
{
    // The kind captions follow one another in kind order, "Warning" first.
    return static_cast<uint16_t>(kTextWarning + kind);
}

int32_t KindSoundEvent(uint8_t kind)
{
    return kFirstKindSoundEvent + kind;
}

// For example mbCancel, bit 3, gives kTextYes + 3.
uint16_t ButtonCaptionId(int32_t button)
{
    // The button captions follow one another in button order, "&Yes" first.
    return static_cast<uint16_t>(kTextYes + button);
}

int32_t ButtonResult(int32_t button)
{
    return buttonResults.at(button);
}

const TOptionalMessage &GetOptionalMessage(int32_t entry)
{
    return optionalMessages.at(entry);
}
