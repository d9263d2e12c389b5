#include "services/TRevoveZedu.h"

#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "editing/Paste.h"
#include "editing/PasteServices.h"
#include "files/SavingDriver.h"
#include "foundation/TMemory.h"

namespace {

bool EndsInText(TDoc &doc)
{
    const TPar *last = doc.ParagraphAt(doc.ParagraphCount() - 1);
    return last && last->Length() > 1;
}

void PasteRange(TDoc &source, const TTextRange &range, TDoc &target)
{
    TMemory rtf;
    if (GetPasteLoaders().WriteRtf(source, range, 0, rtf))
        PasteRtf(target, rtf, kPasteIgnoreSelection);
}

} // namespace

TRevoveZedu::TRevoveZedu(TDoc *source) : source_(source), bank_(NewDocumentWithoutWindow())
{
    bank_->InitNewDocument();
    if (source) {
        const TTextRange *active = source->Selection().Active();
        const TSection *from = source->SectionOfPar(active ? active->Start.Par : 0);
        TSection *to = bank_->SectionOfPar(0);
        if (from && to)
            to->PageSetup = from->PageSetup;
    }
    bank_->SetStateFlag(sfRevoveZedu, true);
}

TRevoveZedu::~TRevoveZedu() = default;

bool TRevoveZedu::IsEmpty() const
{
    return bank_->ParagraphCount() == 1 && bank_->ParagraphAt(0)->Length() <= 1;
}

void TRevoveZedu::AppendSelection(TDoc &source)
{
    std::unique_ptr<TDoc> collector = NewDocumentWithoutWindow();
    collector->InitNewDocument();
    const TCompoundFragment &selection = source.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (selection.Count() > 1 && EndsInText(*collector))
            AppendParagraphEnd(*collector);
        PasteRange(source, *selection.GetRange(i), *collector);
    }
    PasteRange(*collector, HeldRange(*collector), *bank_);
}
