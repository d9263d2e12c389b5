#pragma once
// Documents sent away as files: into a ZIP archive or to the desktop's mail program.
// Documents whose file does not show their state (never saved, changed, opened as a copy
// of a file in use) go as temporary copies, deleted afterwards.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

struct TTransferFile
{
    WideString Path;
    bool Temporary = false; // a copy made for the transfer, deleted afterwards
};
using TTransferList = std::vector<TTransferFile>;

// False when a copy could not be saved; the copies made so far stay in the list.
bool SaveTransferCopies(const std::vector<TDoc *> &docs, TTransferList &list);
// Deletes the temporary copies, last first.
void DeleteTransferCopies(TTransferList &list);

// A new archive of the documents, each under its file name. Any failure is told and
// leaves no archive behind (an older file of that name stays as it was).
bool SaveDocumentsAsZip(const std::vector<TDoc *> &docs, const WideString &archive);
// The archive name offered: one document's name with ".zip", else "<count>_files.zip".
WideString ProposedZipName(const std::vector<TDoc *> &docs);

// The desktop's mail program, started with the files to attach. The program installs the
// one that starts xdg-email; optional: the null object starts nothing and says so.
class MailLauncher
{
public:
    virtual ~MailLauncher() = default;
    // Starts the mail program without waiting for it; false when it could not start.
    virtual bool StartMail(const std::vector<AnsiString> &attachments)
    {
        (void)attachments;
        return false;
    }
};
ServiceSlot<MailLauncher> &MailLauncherSlot();

// The mail launcher the program installs: xdg-email with an argument vector, no shell.
class DesktopMailLauncher : public MailLauncher
{
public:
    bool StartMail(const std::vector<AnsiString> &attachments) override;
};

// Copies the files into a fresh temporary folder under their display names (a name
// taken earlier in the same mail becomes "name (1).ext", "name (2).ext" ...) and hands
// the copies to the mail program; "Error launching mail client." when it cannot start.
bool SendFilesToMailRecipient(const std::vector<WideString> &displayNames,
                              const std::vector<WideString> &paths);
// The attachment name of display name, given the names taken so far in this mail.
WideString MailAttachmentName(const WideString &displayName, const std::vector<WideString> &taken);
// The documents as attachments, as they are or as transfer copies.
bool EmailDocuments(const std::vector<TDoc *> &docs);
// The documents in one archive in the temporary folder, mailed under the offered name.
bool EmailDocumentsZipped(const std::vector<TDoc *> &docs);
