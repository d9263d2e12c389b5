#pragma once
// The shared state of one save: created by the saving driver, handed to the one writer
// that runs and to the writer toolkit.
#include "files/TDocSavingOptions.h"
#include "foundation/TMemory.h"
#include "foundation/archives/TEncryptionManager.h"
#include "platform/AtomicFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TDoc;

struct TSaveContext
{
    TSaveContext(TDoc &document, const TDocSavingOptions &options) : Doc(document), Options(options)
    {
    }
    TSaveContext(const TSaveContext &) = delete;
    TSaveContext &operator=(const TSaveContext &) = delete;

    TDoc &Doc;
    TDocSavingOptions Options;
    // File target: the scratch buffer that collects bytes between writes to the file.
    std::unique_ptr<TMemory> SaveBuffer;
    int32_t BytesInBuffer = 0;
    int32_t BytesWritten = 0;
    // A control word was written and needs a delimiter before text.
    bool DelimiterPending = false;
    int32_t ProgressPosition = 0;     // paragraphs written
    std::vector<uint32_t> UsedColors; // automatic first
    int32_t UsedListCount = 0;
    bool WriteFootnotes = false;
    bool WriteEndnotes = false;
    bool TableWidthsFixed = false;

    // File target: the file the bytes go to, written whole or not at all, and its name.
    std::unique_ptr<platform::AtomicFileWriter> File;
    WideString FileName;
    // The user chose Retry after a failed write: the driver writes the file again.
    bool RetryRequested = false;
    // Why the file could not be written, when no one was asked about it.
    std::optional<UserMessage> WriteFailure;
    // The save's question was asked about a failure: the user heard of it.
    bool FailureAsked = false;
    // The encrypted format's cipher, applied in place to the buffered bytes before each
    // write; set by its writer. Without it the format cannot be written.
    void (*EncipherBuffer)(TSaveContext &context, uint8_t *data, int32_t n) = nullptr;
    // The cipher states of this file, from the container header on.
    std::unique_ptr<TCipherContext> Cipher;

    bool ToMemory() const { return !Options.ToFile(); }
};
