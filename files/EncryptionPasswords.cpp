#include "files/EncryptionPasswords.h"

#include "files/DocumentFileState.h"

namespace {

struct Publication
{
    WideString FileName;
    AnsiString ProtectedPassword;
};

AnsiString &Remembered()
{
    static AnsiString password;
    return password;
}

Publication &Published()
{
    static Publication publication;
    return publication;
}

} // namespace

void SetDocumentPassword(const TDoc &doc, std::string_view password)
{
    SetDocumentProtectedPassword(doc, GetEncryptionManager().EncryptString(password));
}

void SetDocumentProtectedPassword(const TDoc &doc, AnsiString protectedPassword)
{
    DocumentFileState &state = FileStateOf(doc);
    state.HasPassword = !protectedPassword.empty();
    state.ProtectedPassword = std::move(protectedPassword);
}

std::unique_ptr<RevealedPassword> RevealDocumentPassword(const TDoc &doc)
{
    return std::make_unique<RevealedPassword>(
        GetEncryptionManager().DecryptString(FileStateOf(doc).ProtectedPassword));
}

void RememberOpeningPassword(AnsiString protectedPassword)
{
    Remembered() = std::move(protectedPassword);
}

const AnsiString &RememberedOpeningPassword()
{
    return Remembered();
}

SaveAsPasswordPublication::SaveAsPasswordPublication(const WideString &fileName, const TDoc &doc)
{
    Published() = {fileName, FileStateOf(doc).ProtectedPassword};
}

SaveAsPasswordPublication::~SaveAsPasswordPublication()
{
    Published() = {};
}

AnsiString PublishedSaveAsPassword(const WideString &fileName)
{
    const Publication &publication = Published();
    return !fileName.empty() && fileName == publication.FileName ? publication.ProtectedPassword
                                                                 : AnsiString();
}
