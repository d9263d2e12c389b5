#pragma once
// The document-level file commands behind Save and Save As, the writing of a copy of a
// document under another name, the choice of a plain-text encoding and the offer of the
// document properties. Every file is written by the saving driver, so a file is replaced
// only by its complete new version.
#include "document/TTextPos.h"
#include "files/FileResult.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

// Results of the file commands.
constexpr uint8_t kFileSaved = 0;
constexpr uint8_t kFileNotSaved = 1;   // cancelled or refused
constexpr uint8_t kFileNotCreated = 2; // the file could not be written

// Save (command 180).
uint8_t FileSave(TDoc &doc);
// Save As (command 200); with the dialog, fileName is the name it offers (empty: the
// document's own).
uint8_t FileSaveAs(TDoc &doc, const WideString &fileName, bool withDialog);
// Writes a copy of the document into the file; the document keeps its name and format.
// The result is the saving driver's.
FileResult SaveAsFile(TDoc &doc, const WideString &fileName, bool asHtml);

// The warning that a chosen name is that of another open document.
AnsiString OpenDocumentOverwriteText(const WideString &name);

// The question after a failed write of a file command, asked through the program's host.
bool RetryThroughHost(const UserMessage &failure);

// False when the user cancelled the properties dialog.
bool OfferDocProperties(TDoc &doc, bool forced);
// False when the user cancelled the encoding choice; range nullptr: the main text.
bool ChooseTextEncoding(TDoc &doc, const TTextRange *range);
// After the Read-Only command toggled the document's read-only flag: the choice is the
// user's from now on, and a document that may be written again gets a writable file.
void ApplyReadOnlyState(TDoc &doc);
// Whether the document's file lies in the Internet cache or the temporary folder.
bool IsInTemporaryFolder(const TDoc &doc);
