// TStyleList::ImportStyles: copying styles from another list, with the styles they refer
// to, asking the user about name clashes in copy mode.
#include "document/styles/TStyleList.h"

#include "document/styles/StyleClashQuestion.h"
#include "document/styles/TStyleManager.h"
#include "foundation/ModalResult.h"

#include <algorithm>

namespace {

// Takes source indices from the front of the queue and turns each into a target index. The styles
// that a source names as base and next go through the same Import with nested set, so one queued
// style can bring in a whole chain. A cancellation or a "to all" answer holds for the rest of the
// run.
class StyleImporter
{
public:
    StyleImporter(TStyleList &target, TImportStylesInfo &info, bool ask)
        : target_(target), info_(info), question_(ask ? info.Question : nullptr),
          visited_(target.Count(), false)
    {
    }

    void Run()
    {
        while (!info_.Queue.empty() && !cancelled_) {
            const int32_t p = info_.Queue.front();
            info_.Queue.pop_front();
            Import(p, false);
        }
    }

    bool Cancelled() const { return cancelled_; }

private:
    int32_t Import(int32_t p, bool nested)
    {
        if (!SourceHas(p))
            return -1;
        // Later copies of the same index leave the queue, so nobody is asked twice about it. A
        // nested import leaves the queue alone: a style reached through a reference still gets its
        // own turn, and may be replaced then.
        if (!nested)
            std::erase(info_.Queue, p);
        const TStyle &source = (*info_.Source)[p];
        const int32_t t = target_.FindByName(source.Name);
        if (t < 0)
            return Append(source);
        // A reference to a name the target already has ends here and just takes the index of the
        // existing style.
        if (!MayReplace(t, nested))
            return t;
        // Marked before the question, so a refusal also settles this target style for the rest of
        // the run.
        visited_[t] = true;
        if (!ConfirmReplace(source))
            return t;
        target_[t].Assign(source);
        target_[t].ParAttrs.Style = static_cast<int16_t>(t);
        info_.Imported.push_back(t);
        ImportReferences(t, source);
        return t;
    }

    int32_t Append(const TStyle &source)
    {
        // The style is added before its references are followed, so a chain that leads back to
        // this name finds it by FindByName and ends. visited_ grows with the list to stay indexed
        // by target.
        const int32_t index = target_.AddStyle(std::make_unique<TStyle>(&target_, source));
        visited_.push_back(true);
        info_.Imported.push_back(index);
        ImportReferences(index, source);
        return index;
    }

    // The copy at index still holds source indices for its base and next style.
    void ImportReferences(int32_t index, const TStyle &source)
    {
        // The right side of the assignment is evaluated first, so target_[index] is looked up only
        // after the nested import has added its styles.
        if (source.Base >= 0)
            target_[index].Base = Import(source.Base, true);
        if (cancelled_)
            return;
        // A next style outside the source makes the style its own successor: at target index 12, a
        // Next of -1 becomes 12.
        const int32_t next = Import(source.Next, true);
        target_[index].Next = next >= 0 ? next : index;
    }

    bool MayReplace(int32_t t, bool nested) const
    {
        return (info_.Options & isReplaceSameName) && !visited_[t] && !noToAll_ && !nested;
    }

    bool ConfirmReplace(const TStyle &source)
    {
        // Without a question object each permitted replacement goes ahead.
        if (!question_ || yesToAll_)
            return true;
        switch (question_->AskReplace(source.DisplayName)) {
        case mrYes:
            return true;
        case mrYesToAll:
            yesToAll_ = true;
            return true;
        case mrNo:
            return false;
        case mrNoToAll:
            noToAll_ = true;
            return false;
        default: // Cancel, or a question that could not be shown
            cancelled_ = true;
            return false;
        }
    }

    bool SourceHas(int32_t p) const { return p >= 0 && p < info_.Source->Count(); }

    TStyleList &target_;
    TImportStylesInfo &info_;
    StyleClashQuestion *const question_;
    std::vector<bool> visited_; // by target index
    bool cancelled_ = false;
    bool yesToAll_ = false;
    bool noToAll_ = false;
};

// Existing styles take the copy's definitions; new ones are appended.
void CopyBack(TStyleList &list, const TStyleList &copy)
{
    // Matching by index works because the copy began as this list and has only had styles
    // appended.
    for (int32_t i = 0; i < copy.Count(); ++i) {
        if (i < list.Count())
            list[i].Assign(copy[i]);
        else
            list.AddStyle(std::make_unique<TStyle>(&list, copy[i]));
    }
}

} // namespace

bool TStyleList::ImportStyles(TImportStylesInfo &info, const TImportedStyleRecorder &recordImported,
                              bool intoCopy)
{
    if (!info.Source)
        return false;
    TStyleList workingCopy;
    // The importer changes only the working copy here, so a cancelled run leaves this list as it
    // was. Direct mode asks nothing and therefore cannot be cancelled halfway.
    if (intoCopy)
        workingCopy.Assign(*this);
    StyleImporter importer(intoCopy ? workingCopy : *this, info, intoCopy);
    importer.Run();
    if (importer.Cancelled())
        return false;
    const bool imported = !info.Imported.empty();
    if (imported && intoCopy)
        CopyBack(*this, workingCopy);
    // A style is noted before the references it brings in, so the reverse order reports those
    // first: new style A with new base B is noted as A, B and reported as B, A.
    if (imported && recordImported)
        std::for_each(info.Imported.rbegin(), info.Imported.rend(), recordImported);
    StyleManager().BindBuiltInStyles(*this);
    Normalize();
    return imported;
}
