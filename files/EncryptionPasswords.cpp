/*
 * Keeps protected passwords in two places: a document's own in its file state, and those that
 * outlast or cross documents in single slots of this file. The slots serve opening, saving, the
 * Save As target and the last preview, and each holds one entry that the next one replaces. The
 * two slots tied to a file answer just for exactly the name they were given. Clear text enters
 * through SetDocumentPassword, which enciphers it at once, and leaves through
 * RevealDocumentPassword.
 */
#include "files/EncryptionPasswords.h"

#include "files/DocumentFileState.h"

namespace {

struct Publication
{
    WideString FileName;
    AnsiString ProtectedPassword;
};

// A remembered password, wiped when replaced and when the program ends.
class RememberedPassword
{
public:
    ~RememberedPassword() { Wipe(); }
    // Takes its argument by value, so that even the password already held can be passed in: the
    // copy is made before the old bytes are wiped. Wiping must come before the assignment, after
    // which the old bytes may be out of reach.
    void Replace(AnsiString protectedPassword)
    {
        Wipe();
        value_ = std::move(protectedPassword);
    }
    const AnsiString &Value() const { return value_; }

private:
    void Wipe() { WipeBytes(value_.data(), value_.size()); }

    AnsiString value_;
};

RememberedPassword &RememberedForOpening()
{
    // Created at the first call and destroyed at program exit, which runs the wiping destructor.
    static RememberedPassword password;
    return password;
}

RememberedPassword &RememberedForSaving()
{
    static RememberedPassword password;
    return password;
}

Publication &Published()
{
    static Publication publication;
    return publication;
}

// The one file previewed last with the password it was opened with.
struct PreviewedFile
{
    WideString FileName;
    RememberedPassword Password;
};

PreviewedFile &Previewed()
{
    static PreviewedFile previewed;
    return previewed;
}

} // namespace

void SetDocumentPassword(const TDoc &doc, std::string_view password)
{
    SetDocumentProtectedPassword(doc, GetEncryptionManager().EncryptString(password));
}

void SetDocumentProtectedPassword(const TDoc &doc, AnsiString protectedPassword)
{
    DocumentFileState &state = FileStateOf(doc);
    // Must be read before the next line moves the string away. An empty string thus marks the
    // document as having no password.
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
    RememberedForOpening().Replace(std::move(protectedPassword));
}

const AnsiString &RememberedOpeningPassword()
{
    return RememberedForOpening().Value();
}

void RememberSavingPassword(AnsiString protectedPassword)
{
    RememberedForSaving().Replace(std::move(protectedPassword));
}

const AnsiString &RememberedSavingPassword()
{
    return RememberedForSaving().Value();
}

SaveAsPasswordPublication::SaveAsPasswordPublication(const WideString &fileName, const TDoc &doc)
{
    // The password is copied now; a later change to the document's password does not reach the
    // publication.
    Published() = {fileName, FileStateOf(doc).ProtectedPassword};
}

SaveAsPasswordPublication::~SaveAsPasswordPublication()
{
    // Empties the one slot rather than bringing back an earlier publication, so two of these
    // objects should not overlap.
    Published() = {};
}

AnsiString PublishedSaveAsPassword(const WideString &fileName)
{
    const Publication &publication = Published();
    // Names are compared as they are spelled, so another path to the same file finds nothing.
    return !fileName.empty() && fileName == publication.FileName ? publication.ProtectedPassword
                                                                 : AnsiString();
}

void RememberPreviewPassword(const WideString &fileName, const TDoc &doc)
{
    PreviewedFile &previewed = Previewed();
    const DocumentFileState &state = FileStateOf(doc);
    // Name and password are replaced together, so the old password can never answer for the new
    // name.
    previewed.FileName = state.HasPassword ? fileName : WideString();
    previewed.Password.Replace(state.HasPassword ? state.ProtectedPassword : AnsiString());
}

AnsiString PreviewPassword(const WideString &fileName)
{
    const PreviewedFile &previewed = Previewed();
    return !fileName.empty() && fileName == previewed.FileName ? previewed.Password.Value()
                                                               : AnsiString();
}
