/*
 * Puts up message boxes and returns the modal result of the answer. The wrappers fill in their
 * text and lead to RunMessageBox, while TakeRequest gathers the text, kind and buttons with the
 * one-shot settings left by the SetNext functions, and clears those. A model built from the
 * request may already hold a remembered answer; otherwise the presenter in the slot shows the box.
 * The settings and flags are plain statics without a lock, so a worker thread has to enter through
 * ShowMessageBoxFromThread.
 */
#include "foundation/MessageBox.h"

#include "embedded/UITextIds.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/ServiceSlotListing.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What the SetNext functions store until TakeRequest moves it into a request. The member defaults
// are the state between boxes, and assigning {} brings them back.
struct TOneShotSettings
{
    int32_t defaultButton = kNoButton;
    int32_t lastButton = kNoButton;
    AnsiString caption;
    // Not part of the request: ShowMessageBoxOnce reads it and turns it into the entry number it
    // passes on.
    bool withoutEntry = false;
};

// Static data is set up on the thread that runs main, the user-interface thread.
const std::thread::id userInterfaceThread = std::this_thread::get_id();

TOneShotSettings oneShot;
// Unlike oneShot, these two flags outlive a box and hold until they are set again.
bool wideButtons = false;
bool quiet = false;

// Builds the request and uses up the one-shot settings in the same step, so they can't leak into a
// later box. wideButtons is copied and stays as it is.
TMessageBoxRequest TakeRequest(const AnsiString &text, uint8_t kind, TMsgDlgButtons buttons,
                               int32_t entry)
{
    TMessageBoxRequest request{.text = text,
                               .kind = kind,
                               .buttons = buttons,
                               .entry = entry,
                               .caption = std::move(oneShot.caption),
                               .defaultButton = oneShot.defaultButton,
                               .lastButton = oneShot.lastButton,
                               .wideButtons = wideButtons};
    // Clears the settings that were copied as well as the caption, whose content is unspecified
    // after the move.
    oneShot = {};
    return request;
}

// Without a window the text goes to the error stream; the answer is Cancel.
int32_t ShowWithoutWindow(const AnsiString &text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    return mrCancel;
}

// Its empty answer sends ShowUnlessRemembered to the standard error, so callers get a result
// before a form is installed.
class NoMessageBoxWindow : public MessageBoxPresenter
{
public:
    std::optional<int32_t> Show(TMessageBoxModel &) override { return std::nullopt; }
};

// Defined ahead of the slot that receives it, because statics in one source file are initialised
// in order of definition.
NoMessageBoxWindow noWindow;
ServiceSlot<MessageBoxPresenter> slot =
    ServiceSlot<MessageBoxPresenter>::Optional("message box presenter", noWindow);

// A remembered answer returns before the presenter is touched, so such a message makes no sound
// and opens no window.
int32_t ShowUnlessRemembered(TMessageBoxModel &model)
{
    if (std::optional<int32_t> remembered = model.RememberedResult())
        return *remembered;
    MessageBoxPresenter &presenter = slot.Get();
    // Kinds 0 to 3 have a sound event, for example mtError gives 1001; a higher kind shows its box
    // without one.
    if (model.Kind() <= mtConfirmation)
        presenter.FireEvent(KindSoundEvent(model.Kind()));
    presenter.SuspendSpellcheck();
    std::optional<int32_t> result = presenter.Show(model);
    presenter.ResumeSpellcheck();
    // An empty result means that no window appeared, which is different from a user choosing
    // Cancel, though the caller receives mrCancel in both cases.
    return result ? *result : ShowWithoutWindow(model.Text());
}

// The request is taken before this runs, so a box suppressed by quiet mode still consumes the
// one-shot settings.
int32_t RunMessageBox(TMessageBoxRequest request)
{
    if (quiet)
        return mrCancel;
    TMessageBoxModel model(std::move(request));
    int32_t result = ShowUnlessRemembered(model);
    // The notice is a nested message box without an entry. It runs through this function itself,
    // so AfterBox is called for the notice first and then for the box that caused it.
    if (model.AnswerRemembered())
        ShowInfoMessage(GetUIText(kTextYouHaveJustDisabledAnOptionalMessageYou));
    // Reached for a remembered answer too, although no window came up; only the quiet return skips
    // it.
    slot.Get().AfterBox();
    return result;
}

} // namespace

// The slot is local to this source file, so a presenter is installed through this reference.
ServiceSlot<MessageBoxPresenter> &MessageBoxSlot()
{
    return slot;
}
QM_LIST_SLOT(MessageBoxSlot)

int32_t ShowMessageBox(const AnsiString &text, uint8_t kind, TMsgDlgButtons buttons)
{
    return RunMessageBox(TakeRequest(text, kind, buttons, kNoOptionalMessage));
}

int32_t ShowMessageBoxFmt(const AnsiString &format, const AnsiString &arg, uint8_t kind,
                          TMsgDlgButtons buttons)
{
    return ShowMessageBox(FillTextArgs(format, {arg}), kind, buttons);
}

// Converts the argument to UTF-8 first, since the format and the finished text are byte strings.
int32_t ShowMessageBoxFmtW(const AnsiString &format, const WideString &arg, uint8_t kind,
                           TMsgDlgButtons buttons)
{
    return ShowMessageBoxFmt(format, platform::WideToUtf8(arg), kind, buttons);
}

int32_t ShowInfoMessage(const AnsiString &text)
{
    return ShowMessageBox(text, mtInformation, mbSetOK);
}

int32_t ShowInfoMessageFmt(const AnsiString &format, const AnsiString &arg)
{
    return ShowMessageBoxFmt(format, arg, mtInformation, mbSetOK);
}

int32_t ShowInfoMessageFmtW(const AnsiString &format, const WideString &arg)
{
    return ShowMessageBoxFmtW(format, arg, mtInformation, mbSetOK);
}

int32_t ShowInfoMessageFmtInt(const AnsiString &format, int32_t arg)
{
    return ShowMessageBoxFmt(format, std::to_string(arg), mtInformation, mbSetOK);
}

int32_t ShowWarningMessage(const AnsiString &text)
{
    return ShowMessageBox(text, mtWarning, mbSetOK);
}

int32_t ShowWarningMessageFmt(const AnsiString &format, const AnsiString &arg)
{
    return ShowMessageBoxFmt(format, arg, mtWarning, mbSetOK);
}

int32_t ShowWarningMessageFmtW(const AnsiString &format, const WideString &arg)
{
    return ShowMessageBoxFmtW(format, arg, mtWarning, mbSetOK);
}

int32_t ShowErrorMessage(const AnsiString &text)
{
    return ShowMessageBox(text, mtError, mbSetOK);
}

int32_t ShowErrorMessageFmtW(const AnsiString &format, const WideString &arg)
{
    return ShowMessageBoxFmtW(format, arg, mtError, mbSetOK);
}

// Any answer but Yes counts as No, including the Cancel that comes from quiet mode or a missing
// window.
bool AskYesNo(const AnsiString &text)
{
    return ShowMessageBox(text, mtConfirmation, mbSetYesNo) == mrYes;
}

// The button set comes from the entry's table row, so entry 5 offers No and Ignore. An entry
// outside the table throws std::out_of_range from the lookup, even in quiet mode.
int32_t ShowMessageBoxOnce(const AnsiString &text, uint8_t kind, int32_t entry)
{
    TMsgDlgButtons buttons = GetOptionalMessage(entry).buttons;
    // Has to be read before TakeRequest resets oneShot. The box keeps the entry's buttons and
    // loses just the link to the entry.
    int32_t attached = oneShot.withoutEntry ? kNoOptionalMessage : entry;
    return RunMessageBox(TakeRequest(text, kind, buttons, attached));
}

int32_t ShowMessageBoxOnceFmtW(const AnsiString &format, const WideString &arg, uint8_t kind,
                               int32_t entry)
{
    return ShowMessageBoxOnce(FillTextArgs(format, {platform::WideToUtf8(arg)}), kind, entry);
}

int32_t ShowFileErrorMessage(const WideString &fileName, TFileErrorKind kind)
{
    struct TFileError
    {
        uint16_t textId;
        TMsgDlgButtons buttons;
    };
    // Indexed by TFileErrorKind without a range check, so the rows must stay in enum order. The
    // text numbers don't follow that order: feWriteFile (1) uses 212 and feCreateFolder (2) uses
    // 211.
    static constexpr TFileError errors[] = {
        {210, mbSetCancelRetry}, {212, mbSetCancelRetry}, {211, mbSetOK}, {213, mbSetOK}};
    const TFileError &error = errors[kind];
    AnsiString message = FillTextArgs(GetUIText(error.textId), {platform::WideToUtf8(fileName)});
    const ProgramLocation &location = GetProgramLocation();
    // The finished error message becomes the first argument of the advice text, followed by the
    // program's folder and executable.
    AnsiString text = FillTextArgs(GetUIText(kTextPleaseMakeSureThatQuillmarIs),
                                   {message, platform::WideToUtf8(location.programFolder),
                                    platform::WideToUtf8(location.programPath)});
    return ShowMessageBox(text, mtError, error.buttons);
}

bool OnUserInterfaceThread()
{
    return std::this_thread::get_id() == userInterfaceThread;
}

// On the user-interface thread the box is shown directly, because sleeping in Ask would hold up
// the thread that shows boxes.
int32_t ShowMessageBoxFromThread(const AnsiString &text, uint8_t kind, TMsgDlgButtons buttons)
{
    if (OnUserInterfaceThread())
        return ShowMessageBox(text, kind, buttons);
    return DownloadThreadStatus().Ask(text, kind, buttons);
}

void SetNextMessageBoxDefaultButton(int32_t button)
{
    oneShot.defaultButton = button;
}

void SetNextMessageBoxLastButton(int32_t button)
{
    oneShot.lastButton = button;
}

void SetNextMessageBoxCaption(const AnsiString &caption)
{
    oneShot.caption = caption;
}

// The next box of any sort clears this, so call it directly before the optional message it is
// meant for.
void SetNextMessageBoxWithoutEntry()
{
    oneShot.withoutEntry = true;
}

// Returning the old value makes nested use work: an inner caller that sets true over true gets
// true back, and restoring it leaves the outer setting alone.
bool SetMessageBoxWideButtons(bool wide)
{
    return std::exchange(wideButtons, wide);
}

bool SetMessageBoxQuiet(bool isQuiet)
{
    return std::exchange(quiet, isQuiet);
}
