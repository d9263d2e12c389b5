#pragma once
// The shared state of one load: the document being filled, the read buffer that every
// reader consumes, and what the readers leave for the loading driver.
#include "document/TAutoList.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/TParAttrs.h"
#include "document/styles/TStyleList.h"
#include "foundation/HandleTable.h"
#include "foundation/TMemory.h"
#include "foundation/archives/TEncryptionManager.h"
#include "foundation/archives/TUnpackedZip.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"
#include "platform/compoundfile/CompoundFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TLoadContext
{
    TLoadContext(TDoc &document, TDocOpeningOptions &options) : Doc(document), Options(options) {}
    TLoadContext(const TLoadContext &) = delete;
    TLoadContext &operator=(const TLoadContext &) = delete;

    TDoc &Doc;
    TDocOpeningOptions &Options;
    int64_t FileSize = 0;
    WideString OpenedFileName;
    int FileHandle = -1; // POSIX descriptor of the file source
    // The status bar's meter follows the file being read (not in a batch conversion).
    bool ShowProgress = false;

    // The read buffer. Readers look at bytes only before End, and refill once ReadPos
    // has passed RefillMark; a 32-bit zero always follows End.
    std::unique_ptr<TMemory> ReadBuffer;
    uint8_t *ReadPos = nullptr;
    uint8_t *End = nullptr;
    uint8_t *RefillMark = nullptr;
    int64_t BufferFileOffset = 0;
    bool SourceExhausted = false;
    bool PlainFill = false;
    // The encrypted format: every byte read after the container header is deciphered.
    std::unique_ptr<TCipherContext> Cipher;
    // The storage of a DOC file, opened once by format detection for the DOC reader:
    // state 0 untested, 1 a Word document, 2 not one.
    int32_t WordStorageState = 0;
    std::optional<platform::CompoundFile> WordStorage;
    std::string WordFileHeader; // the first bytes of its "WordDocument" stream

    TPar *Par = nullptr; // the paragraph being read
    // Paragraphs of the footnotes, endnotes and headers and footers.
    std::array<std::vector<std::unique_ptr<TPar>>, 3> StoryPars;
    int32_t RecordedFormat = INT32_MIN;
    std::vector<ObjectHandle> OpenFields;
    std::vector<ObjectHandle> FieldsToRemove;
    // The character styles of the file, by the numbers the file gave them.
    TStyleList FileStyles;
    // The list definitions of the file (DOCX abstract numberings), which the document's
    // lists copy.
    std::vector<std::unique_ptr<TAutoList>> ListDefinitions;
    bool ListTableRead = false;
    bool StyleSheetReduced = true;
    int32_t CaretPar = 0;
    int32_t CaretOffset = 0;
    TCharAttrs DefaultCharAttrs{};
    TParAttrs DefaultParAttrs{};
    // A ZIP-based file (DOCX, ODT): its entries, extracted on demand into the package
    // folder (ending "/"), which the load deletes however it ends.
    WideString PackageFolder;
    std::unique_ptr<TUnpackedZip> Package;
    bool LoadCancelled = false;
    bool ReadFailed = false; // reading the file failed, whatever the reader made of it
    // Why the reader refused the file, when it names the reason itself.
    std::optional<UserMessage> ReaderMessage;
    bool Result = false;

    bool IsMemorySource() const { return Options.Source != 0; }
};
