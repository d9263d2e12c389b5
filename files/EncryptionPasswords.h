#pragma once
// The passwords of encrypted documents while the program runs: a document's own, the one
// remembered for opening all encrypted documents of the session ("ReuseEncPass"), the one
// remembered for suggesting to new encrypted documents, and the one the Save As dialog
// publishes for the file it would overwrite. All are kept enciphered under a key of this
// run, revealed only for the moment they are used, and wiped when replaced or at exit.
#include "foundation/archives/TEncryptionManager.h"
#include "platform/StringTypes.h"

#include <memory>
#include <string_view>

class TDoc;

// password: UTF-8, in the clear; the caller wipes its own copy.
void SetDocumentPassword(const TDoc &doc, std::string_view password);
void SetDocumentProtectedPassword(const TDoc &doc, AnsiString protectedPassword);
// Empty when the document has none.
std::unique_ptr<RevealedPassword> RevealDocumentPassword(const TDoc &doc);

// An empty password forgets the remembered one.
void RememberOpeningPassword(AnsiString protectedPassword);
// Empty when none is remembered.
const AnsiString &RememberedOpeningPassword();
void RememberSavingPassword(AnsiString protectedPassword);
const AnsiString &RememberedSavingPassword();

// While it lives, opening fileName takes this document's password without asking.
class SaveAsPasswordPublication
{
public:
    SaveAsPasswordPublication(const WideString &fileName, const TDoc &doc);
    ~SaveAsPasswordPublication();
    SaveAsPasswordPublication(const SaveAsPasswordPublication &) = delete;
    SaveAsPasswordPublication &operator=(const SaveAsPasswordPublication &) = delete;
};
// The protected password published for the file; empty when none.
AnsiString PublishedSaveAsPassword(const WideString &fileName);

// A one-entry cache: the file previewed last in a file dialog and its password, so that
// opening that file right afterwards asks no password again. A document without a password
// empties it.
void RememberPreviewPassword(const WideString &fileName, const TDoc &doc);
AnsiString PreviewPassword(const WideString &fileName);
