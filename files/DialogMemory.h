#pragma once
// What the dialogs remember from one opening to the next while the program runs: the
// page they were left on, the values and choices last confirmed. The running session owns
// one record and installs it; dialogs reach it through the slot. Memory meant to last
// between runs stays in the options holder, which saves it.
#include "document/TPageSetup.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "files/BatchRequest.h"
#include "files/PictureFiles.h"
#include "files/text/TextEncodings.h"
#include "platform/ClipboardFormats.h"
#include "platform/PixelGeometry.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

// A tabbed dialog's page is an index, 0 its first page.
struct TablePropertiesMemory
{
    int32_t Page = 0;
    int32_t BorderScope = 0;
    int32_t ShadingScope = 0;
};

struct PageFormatMemory
{
    int32_t Page = 0;
    // The settings its Copy took; empty (first field 0) until then.
    TPageSetup Copied{};
};

struct HyperlinkMemory
{
    // The folder of the last document a bookmark was taken from.
    WideString BookmarkFolder;
    // Whether file targets are offered relative to the active document's folder.
    bool RelativePaths = false;
};

struct StyleDialogsMemory
{
    // The source last imported from.
    WideString ImportSource;
    bool EditListShownAsList = false;
    bool ApplyTemplatePreview = false;
    bool PanelShowsTree = false;
    bool PanelDescribesOnHover = true;
};

struct PictureSavingMemory
{
    int32_t Type = psPng;
    WideString Folder;
    // The clip library's folder for new picture clips, relative to its root; unset: the
    // default one.
    std::optional<WideString> ClipFolder;
};

// The encoding last chosen in the "File Conversion" dialog while opening, and the file it
// was chosen for.
struct TextConversionMemory
{
    int32_t Encoding = teUnknown;
    WideString Path;
};

// The symbol chooser as one caller left it.
struct SymbolChoiceMemory
{
    WideString Font;
    uint32_t Code = 0;
};

// One member for each dialog that remembers.
struct DialogMemory
{
    int32_t OptionsPage = 0;
    int32_t FontFormatPage = 0;
    int32_t ParagraphFormatPage = 0;
    int32_t ShapeFormatPage = 0;
    TablePropertiesMemory TableProperties;
    PageFormatMemory PageFormat;
    StyleDialogsMemory Styles;
    HyperlinkMemory Hyperlink;
    // The row of the Field dialog's kind list.
    int32_t FieldKindRow = 0;
    TPageNumberChoice PageNumbers;
    // The note kind last inserted; unset: footnotes.
    std::optional<uint8_t> NoteKind;
    PictureSavingMemory Pictures;
    TextConversionMemory TextConversion;
    // The clipboard format last pasted through Paste Special.
    int32_t PasteSpecialFormat = platform::cfNone;
    SymbolChoiceMemory FindSymbol;
    SymbolChoiceMemory AutocorrectSymbol;
    // The bottom-left corner the Manual Hyphenation dialog was last left at.
    std::optional<TPoint> ManualHyphenationPlace;
    // The printers of the last confirmed print and envelope print dialogs.
    AnsiString Printer;
    AnsiString EnvelopePrinter;
    // Unset until the Batch Conversion dialog first opens, which starts it from the options.
    std::optional<TBatchRequest> BatchConversion;
};

// Where the dialogs find the record. The null object, used outside a session (tools,
// tests that install none), remembers nothing: each access answers a fresh record.
class DialogMemoryKeeper
{
public:
    virtual ~DialogMemoryKeeper() = default;
    virtual DialogMemory &Memory();

private:
    DialogMemory forgotten_;
};

// The session's keeper: one record for as long as the session runs.
class SessionDialogMemory final : public DialogMemoryKeeper
{
public:
    DialogMemory &Memory() override { return kept_; }

private:
    DialogMemory kept_;
};

ServiceSlot<DialogMemoryKeeper> &DialogMemorySlot();

// The running session's record; a fresh one outside a session.
DialogMemory &RememberedDialogs();
