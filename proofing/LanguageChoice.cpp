/*
 * Both dialog models hold a LanguageList, filled once from the language manager; after that only
 * its selection moves. On OK the chooser hands the selected language back to its caller, while the
 * default-language model writes it to the document as an operation. Both also pass the language to
 * the manager's history, which heads the lists built later.
 */
#include "proofing/LanguageChoice.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/TOperationHistory.h"
#include "editing/NavigationMarks.h"
#include "foundation/languages/TLangManager.h"
#include "proofing/TSpellcheckManager.h"

void ApplyLanguageToSelection(TDoc &doc, int32_t language)
{
    TCharAttrs change;
    ClearCharAttrs(change);
    change[caLanguage] = language;
    // Set before Perform, so that the step recorded there is named for the language and not for a
    // font change.
    doc.History().PendingName = onChangeLanguage;
    Perform(doc, TFormatFontRequest{.Fragment = &doc.Selection(), .Attrs = change});
}

LanguageList::LanguageList(const TLangManager &languages, TSpellcheckManager *spelling,
                           bool withDefault, int32_t current)
{
    const size_t history = languages.History().size();
    for (const auto &[name, language] : languages.FillLanguageList(withDefault, current)) {
        LanguageListItem item;
        item.Name = name;
        item.Language = language;
        // The order matters: a null manager is not called, and the default entry is not looked up
        // as if it were a language.
        item.HasSpellchecker = spelling != nullptr && language != kDefaultLanguageEntry &&
                               spelling->HasSpellchecker(language);
        // The size is taken before this item is added: with 3 recent languages the third item (2 +
        // 1 == 3) ends the history, and with none no item does.
        item.EndsHistory = items_.size() + 1 == history;
        items_.push_back(std::move(item));
    }
    selected_ = IndexOf(current);
}

int32_t LanguageList::IndexOf(int32_t language) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Language == language)
            return static_cast<int32_t>(i);
    return -1;
}

void LanguageList::Select(int32_t index)
{
    // An index out of range, such as -1, clears the selection instead of being kept, so
    // SelectedLanguage can index the items unchecked.
    selected_ = index >= 0 && index < static_cast<int32_t>(items_.size()) ? index : -1;
}

int32_t LanguageList::SelectedLanguage() const
{
    return selected_ < 0 ? kLanguageUnset : items_[static_cast<size_t>(selected_)].Language;
}

ChooseLanguageModel::ChooseLanguageModel(const TLangManager &languages,
                                         TSpellcheckManager *spelling, int32_t language,
                                         uint32_t options)
    : list_(languages, spelling, (options & kChooseLangOfferDefault) != 0, language),
      original_(language), options_(options)
{
}

// The history is updated even when false is returned, so confirming the same language still counts
// as using it. On false, language is left untouched; on true it may be kLanguageUnset, when
// nothing was selected.
bool ChooseLanguageModel::Accept(TLangManager &languages, int32_t &language) const
{
    const int32_t chosen = list_.SelectedLanguage();
    if (chosen != kLanguageUnset)
        languages.AddToHistory(chosen);
    if (chosen == original_ && (options_ & kChooseLangReportUnchanged) == 0)
        return false;
    language = chosen;
    return true;
}

DefaultLanguageModel::DefaultLanguageModel(const TLangManager &languages,
                                           TSpellcheckManager *spelling, int32_t documentDefault,
                                           int32_t programDefault)
    : Associate(documentDefault != 0),
      list_(languages, spelling, true, documentDefault != 0 ? documentDefault : programDefault)
{
}

int32_t DefaultLanguageModel::Chosen() const
{
    if (!Associate)
        return 0;
    const int32_t language = list_.SelectedLanguage();
    // The marker for no selection becomes 0, so it does not reach the document as a language.
    return language == kLanguageUnset ? 0 : language;
}

void PerformChangeDefaultLanguage(TDoc &doc, int32_t language)
{
    Perform(doc, TChangeDefaultLanguageRequest{language});
}

void DefaultLanguageModel::Apply(TDoc &doc, TLangManager &languages) const
{
    const int32_t language = Chosen();
    PerformChangeDefaultLanguage(doc, language);
    // 0 stands for no default language and stays out of the history.
    if (language != 0)
        languages.AddToHistory(language);
}
