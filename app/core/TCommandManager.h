#pragma once
// The program-wide command registry: whether a command may run now (and why not), running
// it through the executor of its band, and the document that commands act on.
#include "app/core/ClipboardTableShape.h"
#include "app/core/CommandIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TDoc;

// Runs a command of one band; reads the target document itself. False for an id the
// executor has nothing for.
using TCommandExecutor = std::function<bool(TCommandId)>;
// The enabled-state function of one band: false after storing a reason code.
using TCommandEnabledTest = std::function<bool(TCommandId)>;
// Runs a command of one data-value sub-band with its data.
using TParamCommandHandler = std::function<void(TCommandId, void *)>;

// What the manager asks of documents and of the rest of the program, one small interface
// per duty. A group left out (nullptr in TCommandManagerServices) answers "nothing": no
// document, no selected shapes, no action, state 0.

// The document commands act on when none was pushed.
class CommandTargetSource
{
public:
    virtual ~CommandTargetSource() = default;
    virtual TDoc *ActiveDocument() = 0;
};

// The target document's selection, as the enabled rules of data-value commands see it.
class CommandSelectionQueries
{
public:
    virtual ~CommandSelectionQueries() = default;
    virtual bool ShapesSelected(TDoc &doc) = 0;
    virtual bool OnlyRowEndsSelected(TDoc &doc) = 0;
    // Before every enabled test.
    virtual void CollectFieldsInSelection(TDoc &doc) = 0;
};

// What happens around every command run.
class CommandRunSurroundings
{
public:
    virtual ~CommandRunSurroundings() = default;
    // Before the command.
    virtual void ClosePopupLists() = 0;
    virtual void EndHighlightRestore(TDoc &target) = 0;
    // After the command.
    virtual void NoteActivity() = 0;
};

// The checked state (0, 1 or 2) of the commands whose state lives outside the manager.
class CommandStateSource
{
public:
    virtual ~CommandStateSource() = default;
    virtual int CommandState(TCommandId id) = 0;
};

struct TCommandManagerServices
{
    CommandTargetSource *target = nullptr;
    CommandSelectionQueries *selection = nullptr;
    CommandRunSurroundings *surroundings = nullptr;
    CommandStateSource *states = nullptr;
};

enum TMouseMode : uint8_t
{
    mmNormal = 0,
    mmEasyHand = 1,
    mmFormatBrush = 2,
    mmMagnifyingGlass = 3,
    mmHighlight = 4,
    mmFontColor = 5,
    mmPickFormat = 6,
};

// Disabled reasons stored by the manager itself.
constexpr uint8_t kReasonNoDocument = 0;
constexpr uint8_t kReasonOnlyRowEnds = 8;
constexpr uint8_t kReasonFormatBrushOn = 21;
constexpr uint8_t kReasonSelectedObjects = 104;

// Bits of the run-state flag word that the command system owns.
constexpr uint32_t kRunClipboardChanged = 0x00000001;
constexpr uint32_t kRunBrowsing = 0x00000004; // a browse command runs
constexpr uint32_t kRunSpellingFromMenu = 0x00000010;
constexpr uint32_t kRunRebuildFavorites = 0x00000020;
constexpr uint32_t kRunRebuildRecent = 0x00000040;
constexpr uint32_t kRunRebuildWindowList = 0x00000080;
constexpr uint32_t kRunPopupMenuClick = 0x00000100;
constexpr uint32_t kRunAccessKeysAssigned = 0x00800000;
constexpr uint32_t kRunClipboardPastable = 0x01000000;
constexpr uint32_t kRunStateStartValue = 0x000000E1;

class TCommandManager
{
public:
    TCommandManager();

    void SetServices(const TCommandManagerServices &services) { services_ = services; }
    void SetBandExecutor(TCommandBand band, TCommandExecutor executor);
    void SetBandEnabledTest(TCommandBand band, TCommandEnabledTest test);
    void SetParamHandler(int subBand, TParamCommandHandler handler);

    // True when the command was enabled and its band's executor ran it.
    bool Execute(TCommandId id);
    void ExecuteWithParam(TCommandId id, void *data);

    bool IsCommandEnabled(TCommandId id);
    bool IsBandCommandEnabled(TCommandId id);
    bool IsParamCommandEnabled(TCommandId id);
    // Stores the reason of the enabled test in progress.
    void SetDisabledReason(uint8_t code) { reasonSlots_[reasonLevel_] = code; }
    // The reason stored by the outermost enabled test.
    uint8_t LastDisabledReason() const { return reasonSlots_[1]; }

    // 0 unchecked, 1 checked, 2 mixed.
    int GetCommandState(TCommandId id) const;

    TDoc *GetCommandTargetDoc() const;
    void PushCommandTargetDoc(TDoc *doc);
    void PopCommandTargetDoc();

    uint32_t &RunState() { return runState_; }
    TMouseMode MouseMode() const { return mouseMode_; }
    void SetMouseMode(TMouseMode mode) { mouseMode_ = mode; }
    bool CustomizingToolbars() const { return customizingToolbars_; }
    void SetCustomizingToolbars(bool on) { customizingToolbars_ = on; }
    uint8_t PasteShapeKind() const { return pasteShapeKind_; }
    void SetPasteShapeKind(uint8_t kind) { pasteShapeKind_ = kind; }
    bool InFormatBrushList(TCommandId id) const;

private:
    void BeforeCommand(TDoc *target);
    void AfterCommand();

    TCommandManagerServices services_;
    std::array<TCommandExecutor, kCommandBandCount> executors_;
    std::array<TCommandEnabledTest, kCommandBandCount> enabledTests_;
    std::array<TParamCommandHandler, kParamSubBandCount> paramHandlers_;
    uint32_t runState_ = kRunStateStartValue;
    TDoc *targetOverride_ = nullptr;
    std::vector<TDoc *> overrideStack_;
    std::array<uint8_t, 32> reasonSlots_{};
    size_t reasonLevel_ = 0; // at rest: the byte before slot 1
    TMouseMode mouseMode_ = mmNormal;
    bool customizingToolbars_ = false;
    uint8_t pasteShapeKind_ = kNoClipboardTable;
    std::vector<TCommandId> formatBrushCommands_;
};

// The start-up and clean-up routines of the single manager.
void CreateCommandManager();
void FreeCommandManager();
TCommandManager &GetCommandManager();

bool ExecuteCommand(TCommandId id);
void ExecuteCommandWithParam(TCommandId id, void *data);
bool IsCommandEnabled(TCommandId id);
int GetCommandState(TCommandId id);
TDoc *GetCommandTargetDoc();
