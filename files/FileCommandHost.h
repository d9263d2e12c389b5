#pragma once
// What the file commands ask of the program around them: the settings they read, the
// dialogs they show (save dialog, password, text conversion, document properties), the
// messages and questions they need shown, and the program events they fire. The program
// installs one instance. Optional: the null object is FileCommandHost itself, whose every
// dialog gives the answer it offers by default, which shows no message, answers every
// question Cancel, whose settings are the defaults and whose events and updates do nothing.
#include "files/BackupCopies.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

class TDoc;

// LoadSave option bits the file commands read.
enum : uint32_t
{
    lsSuggestNameFromText = 0x02,
    lsOfferProperties = 0x04,
};

struct FileCommandSettings
{
    int32_t DefaultFormat = 0;    // DefDocFmt
    uint32_t LoadSaveOptions = 0; // the LoadSave option bits
    bool SaveAsOffersOwnFolder = false;
    WideString DocumentsFolder;
    WideString LastSaveFolder;      // the save dialog's last folder
    int32_t FixedTextEncoding = -1; // negative: ask when saving plain text
    // "Always show the "File &conversion" dialog when opening plain text files".
    bool AlwaysAskTextEncoding = false;
    int32_t LastSelectionFormat = 0; // the format last chosen for the Revove Zedu or a selection
    WideString InternetCacheFolder;
    WideString TemporaryFolder;
    TBackupSettings Backup;
    bool ReuseEncryptionPassword = false; // "ReuseEncPass"
};

// What the save dialog offers and, after OK, what the user chose.
struct TSaveDialogRequest
{
    WideString Title;
    WideString FileName;
    int32_t Format = 0;
    bool MoveFile = false;       // the "Move file" check box
    bool OffersMoveFile = false; // Save As: the dialog shows that box
    // The format the document's file has. Only a file saved in that same format may move:
    // a file in another format can hold what our readers leave out, so it stays.
    int32_t MovableFormat = -1;

    bool MoveFileApplies(int32_t chosenFormat) const { return chosenFormat == MovableFormat; }
    bool WebPage = false; // a web page: the dialog offers HTML files only
    bool Ebook = false;   // an eBook: the dialog offers ePub files only
    bool Zip = false;     // an archive of documents: the dialog offers ZIP files only
};

struct TTextConversionRequest
{
    WideString Sample;
    int32_t Encoding = 0;
    uint8_t LineEnds = 0;
};

// The "File Conversion" dialog in open mode: the first bytes of the file (after any
// byte-order mark) to preview, the encoding chosen so far, and the preview's font.
struct TTextOpeningRequest
{
    std::string_view Sample;
    int32_t Encoding = 0;
    int32_t PreviewFont = 0;
};

// Program events the file commands fire.
constexpr int32_t evSavingDocument = 2060;
constexpr int32_t evSafeguardDocument = 2065;

class FileCommandHost
{
public:
    virtual ~FileCommandHost() = default;

    virtual const FileCommandSettings &Settings() const;
    // The save dialog; false when cancelled. The request comes back with the choice.
    virtual bool ShowSaveDialog(TSaveDialogRequest &) { return true; }
    // Asks for the password of the encrypted format and hands it to the encryption
    // code (SetDocumentPassword); false when cancelled.
    virtual bool AskPasswordForSaving(TDoc &) { return false; }
    // Asks for the password of the encrypted document being opened: UTF-8 into password,
    // which the caller wipes; false when cancelled.
    virtual bool AskPasswordForOpening(const WideString &, AnsiString &) { return false; }
    // The "File Conversion" dialog in saving mode; false when cancelled.
    virtual bool ShowTextConversionDialog(TDoc &, TTextConversionRequest &) { return true; }
    // The "File Conversion" dialog in open mode; false when cancelled. The request comes
    // back with the chosen encoding.
    virtual bool ShowTextConversionDialogForOpening(TTextOpeningRequest &) { return true; }
    // The "Document Properties" dialog; false when cancelled.
    virtual bool ShowDocPropertiesDialog(TDoc &) { return true; }

    // A message with OK; kind is mtInformation, mtWarning or mtError.
    virtual void Tell(const AnsiString &, uint8_t) {}
    // An error the user may put right, with Cancel and Retry; true for Retry.
    virtual bool AskToRetry(const AnsiString &) { return false; }
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const AnsiString &) { return false; }
    // A question with its entry among the optional messages (which gives its buttons and
    // its "Do not show again"): the modal result of the answer.
    virtual int32_t AskOnce(const AnsiString &, int32_t) { return mrCancel; }

    virtual void FireEvent(int32_t) {}
    virtual void RemoveRecentFile(const WideString &) {}
    virtual void UpdateDocWindowCaptions() {}
    virtual void StoreEditingTime(TDoc &) {}
    // The format last chosen for saving the Revove Zedu or a selection.
    virtual void StoreLastSelectionFormat(int32_t) {}
};

ServiceSlot<FileCommandHost> &FileCommandHostSlot();
FileCommandHost &GetFileCommandHost();
