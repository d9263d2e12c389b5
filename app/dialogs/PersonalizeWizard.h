#pragma once
// The quick personalization wizard's rules (TPersonalizeForm is its view): the pages in
// their order, each choice applied to the running program at once through the commands
// and settings that own it, the documents opened to show the document bar and the typing,
// and Cancel putting back the options, both toolbar configurations, the colour modes, the
// rulers and the Control Board side as they were when the wizard started. Finish keeps
// everything and gives the default template a changed font.
#include "app/shell/toolbars/TToolbarSettings.h"
#include "foundation/HandleTable.h"
#include "foundation/colors/TColorMode.h"
#include "foundation/settings/OptionRecords.h"
#include "platform/StringTypes.h"
#include "services/sounds/TSoundSettings.h"

#include <array>
#include <cstdint>
#include <vector>

class TDoc;

enum PersonalizePage : int32_t
{
    ppToolbarStyle = 0,
    ppToolbarButtons,
    ppDocumentBar,
    ppAutohide,
    ppControlBoard,
    ppColors,
    ppRulers,
    ppDocumentText,
    ppBackupFiles,
    ppPageCount
};

// The pages in the order the wizard shows them.
constexpr std::array<int32_t, ppPageCount> kPersonalizePageOrder = {
    ppDocumentText, ppToolbarStyle, ppToolbarButtons, ppDocumentBar, ppAutohide,
    ppControlBoard, ppColors,       ppRulers,         ppBackupFiles};
// Pages 2 and 7 open new documents until this many are open.
constexpr int32_t kPersonalizeDocumentCount = 10;

const char *PersonalizePageTitle(int32_t page);
// The help topic "More Info..." opens on the page; 0 when the page has none.
int32_t PersonalizePageHelpTopic(int32_t page);

class PersonalizeWizardModel
{
public:
    // Takes the state Cancel gives back and reads the default template's font.
    PersonalizeWizardModel();
    ~PersonalizeWizardModel();
    PersonalizeWizardModel(const PersonalizeWizardModel &) = delete;
    PersonalizeWizardModel &operator=(const PersonalizeWizardModel &) = delete;

    int32_t Position() const { return position_; }
    int32_t Page() const { return kPersonalizePageOrder[position_]; }
    bool IsFirst() const { return position_ == 0; }
    bool IsLast() const { return position_ == ppPageCount - 1; }
    // "Step %d of %d".
    WideString StepText() const;
    // Shows the page at that position (opening its documents).
    void ShowPosition(int32_t position);
    void Next();
    void Back();

    TToolbarStyle ToolbarStyle() const;
    void SetToolbarStyle(TToolbarStyle style);
    int32_t ButtonSize() const;
    void SetButtonSize(int32_t size);
    bool CompactSpacing() const;
    void SetCompactSpacing(bool compact);
    bool ControlBoardShown() const;
    void SetControlBoardShown(bool shown);
    int32_t ControlBoardSide() const;
    void SetControlBoardSide(int32_t side);
    int32_t ColorMode() const;
    void SetColorMode(int32_t mode);
    // The switching between light and dark by the desktop's preference, offered where the
    // desktop has one.
    bool AutoColorModeAvailable() const;
    bool AutoColorMode() const;
    void SetAutoColorMode(bool on);
    // The built-in preset whose colours the current mode has, or -1; choosing one copies
    // its colours into the mode.
    int32_t ColorPreset() const;
    void SetColorPreset(int32_t preset);
    // Both rulers shown; grayed (2) when only one of them is.
    int32_t RulersState() const;
    void SetRulers(bool shown);
    // The font of new documents, as the default template starts with it.
    ObjectHandle Font() const { return font_; }
    int32_t FontSize() const { return fontSize_; } // half-points
    // Applied to the main text of the active document as one operation.
    void SetFont(ObjectHandle font, int32_t halfPoints);

    // Typewriter sounds: offered while sound can play or a scheme with them is at hand,
    // on while the keystroke sounds. Switching them on without a keystroke in the scheme
    // takes the scheme that has one.
    bool TypingSoundsOffered() const;
    bool TypingSounds() const;
    void SetTypingSounds(bool on);
    // The typewriter sets of the scheme (1 when it has none) and the one typing uses, from 0.
    int32_t TypewriterCount() const;
    int32_t Typewriter() const;
    void SetTypewriter(int32_t index);
    // Typed characters flash.
    bool TypingAnimation() const;
    void SetTypingAnimation(bool on);
    // Automatic backups of documents.
    bool Backups() const;
    void SetBackups(bool on);

    const std::vector<TDoc *> &OpenedDocuments() const { return opened_; }

    // Finish: a changed font goes to the default template, which is saved; the opened
    // documents close.
    void Finish();
    // Cancel: everything as it was at the start; the opened documents close.
    void Cancel();

private:
    void OpenDocuments(bool atLeastOne);
    // The opened documents close; the document active at the start is active again in
    // the window state it had.
    void CloseOpenedDocuments();
    bool RulerShown(int32_t command) const;

    int32_t position_ = 0;
    TGlobalDynamicOptions savedOptions_;
    TViewControls savedView_;
    TColorModeState savedColors_;
    TToolbarSettings savedBands_;
    TToolbarSettings savedClassic_;
    TToolbarStyle savedStyle_;
    TSoundSettings savedSounds_;
    bool savedRulers_[2];
    int32_t savedSide_;
    ObjectHandle foundFont_ = kNoHandle;
    int32_t foundSize_ = 0;
    ObjectHandle font_ = kNoHandle;
    int32_t fontSize_ = 0;
    std::vector<TDoc *> opened_;
    TDoc *active_ = nullptr;
    int32_t activeState_ = -1;
    bool ended_ = false;
};
