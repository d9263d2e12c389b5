/*
 * Opens the envelope dialog with the stored envelope options and two callbacks, one that supplies
 * the document to write to and one that supplies addresses from a book the user picks.
 */
#include "app/EnvelopeCommands.h"

#include "app/CommandIds.h"
#include "app/DocumentSession.h"
#include "app/TCommandManager.h"
#include "app/TMainForm.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "foundation/TOptionsHolder.h"
#include "output/TEnvelopeForm.h"
#include "platform/Unicode.h"

#include <QInputDialog>

#include <algorithm>

namespace {

// Every address of a book the user picks.
std::vector<TEnvAddress> ChooseBook()
{
    const std::vector<WideString> books = ListAddressBooks(AddressBookFolder());
    if (books.empty())
        return {};
    QStringList names;
    for (const WideString &book : books)
        names << QString::fromStdU16String(AddressBookName(book));
    bool ok = false;
    const QString name =
        QInputDialog::getItem(GetMainForm(), QStringLiteral("Choose Addresses"),
                              QStringLiteral("Address &Book:"), names, 0, false, &ok);
    // The names were added in the order of the books, so the position of the chosen name is also
    // the index of its book. Cancelling yields an empty list, as does having no books.
    const qsizetype index = names.indexOf(name);
    if (!ok || index < 0)
        return {};
    return LoadAddressBook(books[size_t(index)]);
}

// The active document with the caret at the end of its main text; a new one when none is open.
TDoc *EnvelopeTarget()
{
    if (!GetActiveDocument())
        ExecuteCommand(kCmdCreateANewDocument);
    // Looked up again because the command above may have created the document; it can still be
    // null.
    TDoc *doc = GetActiveDocument();
    if (doc && doc->MainCount() > 0) {
        const int32_t last = doc->MainCount() - 1;
        // With three paragraphs and a last one of length 12, the caret goes to paragraph 2, offset
        // 11. The max keeps the offset at 0 when the paragraph is empty.
        doc->Caret = {last, std::max(0, doc->ParagraphAt(last)->Length() - 1), 0, 0};
    }
    return doc;
}

} // namespace

void RunEnvelopesCommand()
{
    EnvelopeFormHooks hooks;
    hooks.targetDocument = EnvelopeTarget;
    hooks.chooseAddresses = ChooseBook;
    ShowEnvelopeDialog(GetOptionsHolder().Envelopes, hooks, GetMainForm());
}
