/*
 * Keeps one source document open at a time, with its style names and a parallel list of check
 * marks. The checked indices that the model yields are what ImportStylesInto takes, together with
 * the source document. That function fills an edited style list, but adds the list copies directly
 * to the target document.
 */
#include "dialogs/styles/ImportStylesModel.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TImportStylesInfo.h"
#include "document/styles/TStyle.h"
#include "files/DialogMemory.h"

#include <map>

namespace {

constexpr char kNothingChecked[] = "Please select the styles to be imported.";

} // namespace

ImportStylesModel::ImportStylesModel(const TDoc &active, TemplateSources &sources)
    : sources_(sources), lines_(TemplateSourceLines(sources, active))
{
    // With three sources and the third remembered, line ends as 2; with no match it stays 0. No
    // sources give -1, which Choose ignores.
    int32_t line = lines_.empty() ? -1 : 0;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].Name == RememberedDialogs().Styles.ImportSource)
            line = int32_t(i);
    Choose(line);
}

ImportStylesModel::~ImportStylesModel()
{
    ReleaseSource();
}

// Clearing the pointer lets Choose and the destructor both call this without releasing a source
// twice.
void ImportStylesModel::ReleaseSource()
{
    if (source_)
        sources_.Release(source_);
    source_ = nullptr;
}

void ImportStylesModel::Choose(int32_t line)
{
    if (line < 0 || line >= int32_t(lines_.size()))
        return;
    ReleaseSource();
    chosen_ = line;
    // A source that cannot be opened leaves source_ null, and both the names and the check marks
    // empty.
    source_ = sources_.Open(lines_[size_t(line)].Name);
    names_.clear();
    if (source_)
        for (int32_t i = 0; i < source_->Styles().Count(); ++i)
            names_.push_back(source_->Styles()[i].DisplayName);
    // Rows are style indices in the source, so both vectors must keep the same length.
    checked_.assign(names_.size(), false);
}

void ImportStylesModel::SetChecked(int32_t row, bool checked)
{
    if (row >= 0 && row < int32_t(checked_.size()))
        checked_[size_t(row)] = checked;
}

std::vector<int32_t> ImportStylesModel::CheckedIndices() const
{
    std::vector<int32_t> indices;
    for (size_t i = 0; i < checked_.size(); ++i)
        if (checked_[i])
            indices.push_back(int32_t(i));
    return indices;
}

bool ImportStylesModel::CheckOk(const ImportStylesQuestions &questions)
{
    if (CheckedIndices().empty()) {
        questions.refuse(kNothingChecked);
        return false;
    }
    // chosen_ is a valid line here, because a check mark can only exist after Choose has opened a
    // source.
    RememberedDialogs().Styles.ImportSource = lines_[size_t(chosen_)].Name;
    return true;
}

int32_t ImportStylesInto(TFormatStyleListInfo &info, TDoc &doc, const TDoc &source,
                         const std::vector<int32_t> &indices, StyleClashQuestion *question)
{
    TImportStylesInfo import;
    import.Source = &source.Styles();
    import.Queue.assign(indices.begin(), indices.end());
    import.Question = question;
    // Without a question object there is nobody to settle a name clash, so replacing is chosen
    // beforehand.
    if (!question)
        import.Options |= isReplaceSameName;
    if (!info.Styles.ImportStyles(
            import, [&info](int32_t index) { info.RecordStyleRemoval(index); }, true))
        return -1;
    // The source's lists belong to the source document: each becomes one list of doc.
    std::map<ObjectHandle, ObjectHandle> copies;
    // These indices count in the edited list, no longer in the source.
    for (int32_t index : import.Imported) {
        TStyle &style = info.Styles[index];
        const int32_t number = style.ParAttrs.List;
        const auto list = static_cast<ObjectHandle>(number);
        // Zero, a negative number or a number unknown to the source means no list, and the style
        // keeps its value.
        const TAutoList *sourceList = number > 0 ? source.List(list) : nullptr;
        if (!sourceList)
            continue;
        // If two styles use source list 4 and its copy gets handle 9, the first makes the copy and
        // both end with 9, so their paragraphs still share one list.
        auto [copy, fresh] = copies.try_emplace(list, kNoHandle);
        if (fresh) {
            std::unique_ptr<TAutoList> made = NewAutoList();
            made->AssignForDocument(*sourceList, doc);
            copy->second = doc.AddList(std::move(made));
        }
        style.ParAttrs.List = static_cast<int32_t>(copy->second);
    }
    return import.Imported.front();
}
