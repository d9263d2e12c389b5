#pragma once
// The document list: another open document chosen by its window caption, for the
// commands that combine documents or show two side by side.
#include "forms/TStdDlgForm.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class QListWidget;
class TDoc;

struct DocListEntry
{
    TDoc *Doc;
    WideString Caption;
};

// The open documents in open-list order, without the one left out; the index of the
// active one (-1 when it is not listed) in active.
std::vector<DocListEntry> ListOpenDocuments(const TDoc *leaveOut, int32_t &active);

class TDocListForm : public TStdDlgForm
{
public:
    TDocListForm(const AnsiString &caption, std::vector<DocListEntry> entries, int32_t active,
                 QWidget *owner = nullptr);

    QListWidget *LstBx;

    // The document of the selected row, or none.
    TDoc *Chosen() const;

private:
    std::vector<DocListEntry> entries_;
};

// The chosen document, or nullptr on Cancel or when none is listed.
TDoc *ChooseOpenDocumentDialog(const AnsiString &caption, const TDoc *leaveOut,
                               uint32_t helpContext);
