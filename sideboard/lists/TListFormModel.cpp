/*
 * Holds the state behind the list dialog: one working list per list kind, a kind selector that can
 * also mean no list, and a highlighted item in the gallery box. Level edits go through Level()
 * straight into the working list of the current kind, so they need a kind to be selected first.
 * Gallery commands pass through CommandEnabled() and then RunGalleryCommand(); those that add,
 * edit, move or delete entries act on the shared gallery at once, not when the dialog is accepted.
 * Questions and nested dialogs reach the user through the callbacks in TListFormAsk. Result()
 * comes last, because it moves the chosen working list out.
 */
#include "sideboard/lists/TListFormModel.h"

#include "document/TDoc.h"
#include "foundation/text/CharClasses.h"
#include "sideboard/lists/TListGallery.h"

#include <algorithm>

namespace {

// These two ids are looked up with ListWithId() in the built-in gallery document; the lists found
// supply the starting bullet and number templates for each level.
constexpr int32_t kBulletTemplateListId = 65552;
constexpr int32_t kNumberTemplateListId = 65551;
// Upper end of the format range for which MinimumStart() answers 1.
constexpr int32_t kLastWordNumberFormat = nfOrdinalText;

constexpr char16_t kNoListText1[] =
    u"The current specification is \"no list\".\r\r\rIf desired, you can define a list "
    u"format manually.\rPlease, click the relevant tab above.\r\r\rYou can also load a "
    u"preset list format from the Quillmar List Gallery below.";
constexpr char16_t kNoListText2[] =
    u"The document selection contains multiple lists or a mix of lists\rand unlisted "
    u"text.\r\r\rIf desired, you can define a list format manually.\rPlease, click the "
    u"relevant tab above.\r\r\rYou can also load a preset list format from the Quillmar List "
    u"Gallery below.";
constexpr char16_t kNoListText3[] =
    u"This style currently has no list-formatting properties.\r\rList-formatting properties "
    u"can be specified for this style in two ways:\r\r\r1) Click the relevant tab above and "
    u"specify the desired properties manually.\r\r\r2) Load a preset list format from the "
    u"Quillmar List Gallery below.";
constexpr char16_t kNoListText4[] =
    u"This style currently has no list-formatting properties.\rList-formatting properties "
    u"can be specified for this style in three ways:\r\r1) Click the relevant tab above and "
    u"specify the desired properties manually.\r\r2) Load a preset list format from the "
    u"Quillmar List Gallery below.\r\r3) Choose a list format from the \"Style-controlled "
    u"list formats\" available below and associate it with the current style. From now on, "
    u"the list-formatting properties of the current style will automatically be used in "
    u"combination with those of any other style(s) already associated with the chosen list "
    u"format.";
constexpr char16_t kDuplicateQuestion[] =
    u"The List Gallery already contains a list with identical formatting. Adding this list "
    u"would create a duplicate entry in the List Gallery. Do you still want to add this list "
    u"to the List Gallery?";
constexpr char16_t kDeleteQuestion[] =
    u"Are you sure that you want to delete the selected list from the List Gallery?";
constexpr char16_t kRestoreQuestion[] =
    u"Are you sure that you want to restore the default List Gallery?";
constexpr char16_t kNewListCaption[] = u"New List Format";
constexpr char16_t kEditListCaption[] = u"Edit List Format";
// The %s here takes the name of the list kind, whereas in the associate and dissociate texts it
// takes the style name.
constexpr char16_t kSetDefaultHint[] = u"Set as default %s list format";
constexpr char16_t kSetDefaultName[] = u"Set highlighted list format as default";
constexpr char16_t kSelectedParagraphs[] = u"selected paragraphs";
constexpr char16_t kCurrentParagraph[] = u"current paragraph";
constexpr char16_t kWholeList[] = u"whole list";
constexpr char16_t kAssociateHint[] = u"Associate style \"%s\" with highlighted list format";
constexpr char16_t kDissociateHint[] = u"Dissociate style \"%s\" from its associated list format";
constexpr char16_t kAssociationCaution[] =
    u"A word of caution. You have associated the \"%s\" style with the highlighted list "
    u"format. From now on, the list-formatting properties of the target style will "
    u"automatically be used in combination with those of any other style(s) already "
    u"associated with the chosen list format.\r\rOf course, you can use the top panel in this "
    u"dialog to make changes to any level belonging to this list format. But be aware that "
    u"such changes might affect other styles already associated with this list format.\r\rIf "
    u"you want to adjust the list formatting options of the target style without affecting "
    u"other related styles, you must first dissociate the target style from the highlighted "
    u"list format. Use the dedicated buttons on the right (bottom half of this dialog).";
constexpr int32_t kAssociationCautionOnceEntry = 29;

// Fills the first %s only. The text must contain one, because the position found goes to replace
// without a check.
WideString WithStyleName(const char16_t *text, const WideString &name)
{
    WideString filled = text;
    filled.replace(filled.find(u"%s"), 2, name);
    return filled;
}

// Level text stores a level number as a raw character whose code is the level index, so the lowest
// character codes are placeholders, not text. The third level, index 2, is the character with code
// 2.
bool IsPlaceholder(char16_t c)
{
    return c <= kLastLevelPlaceholder;
}

// Counts a placeholder as a separator too, so that punctuation right after a level number is
// recognised as closing that number.
bool IsSeparatorChar(char16_t c)
{
    return IsPlaceholder(c) || IsWordSeparator(c);
}

// Handles run from 1 up to and including the handle count, and a handle may have no list behind
// it, hence the null test. The first match wins; null means no list has the id.
const TAutoList *ListWithId(const TDoc &doc, int32_t id)
{
    for (ObjectHandle h = 1; h <= doc.ListHandleCount(); ++h)
        if (doc.List(h) && doc.List(h)->ListId == id)
            return doc.List(h);
    return nullptr;
}

} // namespace

// The order matters: the gallery is loaded before MakeWorkingLists() reads its defaults, and the
// built-in templates are loaded before an outline list's own levels replace some of them.
TListFormModel::TListFormModel(TListGallery &gallery, TDoc &listDoc, const TListFormInput &input)
    : gallery_(gallery), listDoc_(listDoc), flags_(input.Flags)
{
    gallery_.Load(false);
    currentLevel_ = initialLevel_ = std::max(0, input.Level);
    editingStyle_ = input.EditingStyle;
    otherStylesHaveLists_ = input.OtherStylesHaveLists;
    hasSelection_ = input.HasSelection;
    mixed_ = input.Mixed;
    // With no list passed in there is nothing to choose a scope for, so the apply choice is
    // dropped; InitApply() then forces its index to 0.
    if (!input.List)
        flags_ &= ~uint32_t(lfShowApply);
    styleLists_ = input.StyleLists;
    styleName_ = input.StyleName;
    // An association is accepted only if the list is among the style lists offered; otherwise
    // associated_ keeps its initial value.
    if (std::find(styleLists_.begin(), styleLists_.end(), input.AssociatedList) !=
        styleLists_.end())
        associated_ = input.AssociatedList;
    MakeWorkingLists(input);
    LoadTemplates();
    if (kind_ == lkOutline)
        TakeTemplatesFrom(*CurrentList());
    InitApply(input);
}

TListFormModel::~TListFormModel() = default;

// Fills a working list for each kind up front, so that switching kinds and back keeps the edits
// made in each. The kind of the given list gets a copy of that list; the others start from the
// gallery default, or stay as newly created if there is none. A mixed selection counts as no list,
// even when a list was passed.
void TListFormModel::MakeWorkingLists(const TListFormInput &input)
{
    const int32_t given = input.List && !input.Mixed ? input.List->Kind() : kNoListKind;
    for (int32_t kind = 0; kind < kListKindCount; ++kind) {
        working_[kind] = NewAutoList();
        if (kind == given)
            working_[kind]->Assign(*input.List);
        else if (gallery_.DefaultList(kind) != kNoHandle)
            working_[kind]->AssignForDocument(gallery_.List(gallery_.DefaultList(kind)), listDoc_);
    }
    kind_ = given;
}

// Levels are copied by value because the built-in document is released on return. If the document
// or one of the lists can't be found, the templates concerned keep their initial contents.
void TListFormModel::LoadTemplates()
{
    std::unique_ptr<TDoc> builtIn = LoadBuiltInGalleryDocument();
    const TAutoList *bullets = builtIn ? ListWithId(*builtIn, kBulletTemplateListId) : nullptr;
    const TAutoList *numbers = builtIn ? ListWithId(*builtIn, kNumberTemplateListId) : nullptr;
    for (int32_t level = 0; level < kListLevelCount; ++level) {
        if (bullets)
            bulletTemplates_[level] = bullets->Levels[level];
        if (numbers)
            numberTemplates_[level] = numbers->Levels[level];
    }
}

// Each level replaces the template of its own type and leaves the other type alone. If level 0 is
// bulleted and level 1 numbered, bulletTemplates_[0] and numberTemplates_[1] change, while
// numberTemplates_[0] and bulletTemplates_[1] stay.
void TListFormModel::TakeTemplatesFrom(const TAutoList &list)
{
    for (int32_t level = 0; level < kListLevelCount; ++level)
        (list.IsBulletLevel(level) ? bulletTemplates_ : numberTemplates_)[level] =
            list.Levels[level];
}

// Index 0 is the selected or current paragraphs and index 1 the whole list, as in ApplyItems(). A
// style that uses the list outranks a selection covering it, and both fix the choice. Otherwise a
// selection suggests 0 and a bare cursor 1.
void TListFormModel::InitApply(const TListFormInput &input)
{
    applyEnabled_ = true;
    if (input.StyleUsesList) {
        applyIndex_ = 0;
        applyEnabled_ = false;
    } else if (input.SelectionCoversList) {
        applyIndex_ = 1;
        applyEnabled_ = false;
    } else {
        applyIndex_ = input.HasSelection ? 0 : 1;
    }
    if (!input.List)
        applyIndex_ = 0;
}

// Null while no list is selected. The pointer stays owned by working_ and allows changes even
// though the method is const.
TAutoList *TListFormModel::CurrentList() const
{
    return kind_ == kNoListKind ? nullptr : working_[kind_].get();
}

// A single-level list shows its level 0 whatever level is selected. currentLevel_ is left as it
// was, so the selection returns when the user moves to a multilevel kind.
int32_t TListFormModel::LevelIndex() const
{
    const TAutoList *list = CurrentList();
    return list && list->SingleLevel ? 0 : currentLevel_;
}

// Needs a current list, since the pointer is not tested; the same holds for the setters and
// getters built on this method.
TListLevel &TListFormModel::Level() const
{
    return CurrentList()->Levels[LevelIndex()];
}

bool TListFormModel::LevelIsBulleted() const
{
    return IsBulletFormat(Level().NumberFormat);
}

// The mixed case is tested first, so it wins even while a style is being edited.
WideString TListFormModel::NoListText() const
{
    if (mixed_)
        return kNoListText2;
    if (!editingStyle_)
        return kNoListText1;
    return otherStylesHaveLists_ ? kNoListText4 : kNoListText3;
}

// An index outside the list kinds is ignored, so this can't go back to no list; LoadEntry() does
// that.
void TListFormModel::SelectKind(int32_t kind)
{
    if (kind < 0 || kind >= kListKindCount)
        return;
    kind_ = kind;
    chosen_ = true;
}

void TListFormModel::SelectLevel(int32_t level)
{
    currentLevel_ = std::clamp(level, 0, kListLevelCount - 1);
}

// Swaps the level with the template of the other type, so switching back restores what the user
// had. Turning a numbered level 2 into bullets saves it in numberTemplates_[2] and copies
// bulletTemplates_[2] in. The early return for an unchanged type is essential: without it a
// bulleted level would be saved as the number template.
void TListFormModel::SetLevelBulleted(bool bulleted)
{
    if (!CurrentList() || LevelIsBulleted() == bulleted)
        return;
    const int32_t level = LevelIndex();
    TListLevel &shown = Level();
    if (bulleted) {
        numberTemplates_[level] = shown;
        shown = bulletTemplates_[level];
    } else {
        bulletTemplates_[level] = shown;
        shown = numberTemplates_[level];
    }
}

// Clamped before narrowing, so that a negative or large index can't wrap into some other option
// value.
void TListFormModel::SetFollow(int32_t follow)
{
    Level().Options[loFollow] = static_cast<uint8_t>(std::clamp(follow, 0, int32_t(lfNothing)));
}

char16_t TListFormModel::OwnPlaceholder() const
{
    return static_cast<char16_t>(LevelIndex());
}

// Adds the level's own number to the text if it is missing, normally at the end. It goes before a
// final separator if that character stands alone or follows a placeholder or another separator.
// Taking the full stop as a separator, at level index 1 the text "placeholder 0, full stop"
// becomes "placeholder 0, placeholder 1, full stop", while "a." gets the number after the stop.
void TListFormModel::InsertPlaceholderForStyle()
{
    WideString &text = Level().LevelText;
    const char16_t own = OwnPlaceholder();
    if (text.find(own) != WideString::npos)
        return;
    size_t at = text.size();
    if (!text.empty()) {
        const char16_t last = text.back();
        // A trailing placeholder is a number, not closing punctuation, so the new number must
        // follow it: placeholder 0 alone becomes placeholder 0, placeholder 1.
        const bool lastSeparates = !IsPlaceholder(last) && IsWordSeparator(last);
        if (lastSeparates && (text.size() == 1 || IsSeparatorChar(text[text.size() - 2])))
            at = text.size() - 1;
    }
    text.insert(at, 1, own);
}

// Keeps format and text in step: a real format brings the level's placeholder in, and nfNone takes
// the first one out. The format is stored first because MinimumStart() reads it from the level.
// The start number is only ever raised here, so 0 becomes 1 for a format that needs it and 5 stays
// 5.
void TListFormModel::SetNumberStyle(TNumberFormat format)
{
    TListLevel &level = Level();
    level.NumberFormat = format;
    if (format != nfNone) {
        InsertPlaceholderForStyle();
        if (MinimumStart() > level.StartNumber)
            level.StartNumber = MinimumStart();
        return;
    }
    const size_t at = level.LevelText.find(OwnPlaceholder());
    if (at != WideString::npos)
        level.LevelText.erase(at, 1);
}

// Text without the level's own placeholder shows no number of its own, so the format drops to
// nfNone. Text that gains the placeholder does not bring a format back here; LevelNumberInserted()
// does that.
void TListFormModel::SetLevelText(const WideString &text)
{
    TListLevel &level = Level();
    level.LevelText = text;
    if (text.find(OwnPlaceholder()) == WideString::npos && level.NumberFormat != nfNone)
        level.NumberFormat = nfNone;
}

// Counterpart of SetLevelText() for an inserted number: a level without a format becomes decimal
// once its own placeholder is in the text. Placeholders of other levels don't trigger this.
void TListFormModel::LevelNumberInserted(const WideString &text)
{
    TListLevel &level = Level();
    level.LevelText = text;
    if (text.find(OwnPlaceholder()) != WideString::npos && level.NumberFormat == nfNone)
        level.NumberFormat = nfDecimal;
}

void TListFormModel::SetStart(int32_t start)
{
    Level().StartNumber = start;
}

// The stored option has the opposite sense, so restarting is written as 0.
void TListFormModel::SetRestart(bool restart)
{
    Level().Options[loNoRestart] = restart ? 0 : 1;
}

void TListFormModel::SetLegal(bool legal)
{
    Level().Options[loLegal] = legal ? 1 : 0;
}

void TListFormModel::SetAlignment(int32_t alignment)
{
    Level().Options[loAlignment] = static_cast<uint8_t>(std::clamp(alignment, 0, int32_t(laRight)));
}

int32_t TListFormModel::TextIndent() const
{
    const TParAttrs &par = Level().ParFormat;
    return IsParAttrUnset(par, pfLeftIndent) ? 0 : par.LeftIndent;
}

// The first-line indent is relative to the left indent, so the label position is their sum, with
// an unset value counting as 0. A left indent of 720 and a first indent of -360 put the label at
// 360.
int32_t TListFormModel::LabelPosition() const
{
    const TParAttrs &par = Level().ParFormat;
    return TextIndent() + (IsParAttrUnset(par, pfFirstIndent) ? 0 : par.FirstIndent);
}

// Moves the text and keeps the label where it is. With left 720 and first -360 the label is at
// 360; a new indent of 1080 gives first 360 - 1080 = -720, and the label is still at 360. The
// label must be read before the left indent is overwritten.
void TListFormModel::SetTextIndent(int32_t twips)
{
    const int32_t label = LabelPosition();
    TParAttrs &par = Level().ParFormat;
    SetParAttr(par, pfLeftIndent, twips);
    SetParAttr(par, pfFirstIndent, label - twips);
}

// Moves the label and keeps the text where it is. The left indent is written back even if it was
// unset, which makes it an explicit 0. With left 720, a label at 0 gives a first indent of -720.
void TListFormModel::SetLabelPosition(int32_t twips)
{
    const int32_t left = TextIndent();
    TParAttrs &par = Level().ParFormat;
    SetParAttr(par, pfLeftIndent, left);
    SetParAttr(par, pfFirstIndent, twips - left);
}

// Relies on the order of the TNumberFormat values: those from nfUpperRoman to nfOrdinalText start
// at 1 or higher, the rest may start at 0.
int32_t TListFormModel::MinimumStart() const
{
    const TNumberFormat format = Level().NumberFormat;
    return format >= nfUpperRoman && format <= kLastWordNumberFormat ? 1 : 0;
}

bool TListFormModel::StartEnabled() const
{
    return Level().NumberFormat != nfNone;
}

std::vector<WideString> TListFormModel::ApplyItems() const
{
    return {hasSelection_ ? kSelectedParagraphs : kCurrentParagraph, kWholeList};
}

// Ignored while InitApply() has fixed the choice.
void TListFormModel::SetApplyIndex(int32_t index)
{
    if (applyEnabled_)
        applyIndex_ = std::clamp(index, 0, 1);
}

// Falls back to the gallery tab if there is no style tab. tab_ must be set before
// HighlightEntry(), which searches the items of the current tab. The old highlight is dropped
// because its index belonged to the other tab.
void TListFormModel::SelectGalleryTab(int32_t tab)
{
    tab_ = tab == kStyleListsTab && HasStyleTab() ? kStyleListsTab : kGalleryTab;
    highlighted_ = -1;
    if (tab_ == kStyleListsTab)
        HighlightEntry(associated_);
}

// Null for an index out of range and for the "no list" item. On the style tab the associated list
// is represented by the current working list, so edits not yet accepted show there.
const TAutoList *TListFormModel::ItemList(int32_t item) const
{
    const std::vector<ObjectHandle> items = GalleryItems();
    if (item < 0 || item >= int32_t(items.size()) || items[item] == kNoHandle)
        return nullptr;
    if (tab_ == kGalleryTab)
        return &gallery_.List(items[item]);
    return items[item] == associated_ && CurrentList() ? CurrentList() : listDoc_.List(items[item]);
}

// Maps item positions to handles, so an index holds only for the tab and kind it was taken from.
// On the gallery tab the optional "no list" item comes first and shifts the lists by one: the
// first list is then item 1. With no kind selected, the lists of all kinds are offered.
std::vector<ObjectHandle> TListFormModel::GalleryItems() const
{
    if (tab_ == kStyleListsTab)
        return styleLists_;
    std::vector<ObjectHandle> items;
    if (flags_ & lfNoListEntry)
        items.push_back(kNoHandle);
    const std::vector<ObjectHandle> &lists =
        kind_ == kNoListKind ? gallery_.Lists() : gallery_.KindList(kind_);
    items.insert(items.end(), lists.begin(), lists.end());
    return items;
}

void TListFormModel::Highlight(int32_t item)
{
    const int32_t count = static_cast<int32_t>(GalleryItems().size());
    highlighted_ = item >= 0 && item < count ? item : -1;
}

// kNoHandle stands both for no highlight and for the highlighted "no list" item; where the
// difference matters, test highlighted_ as well.
ObjectHandle TListFormModel::HighlightedEntry() const
{
    const std::vector<ObjectHandle> items = GalleryItems();
    return highlighted_ >= 0 && highlighted_ < int32_t(items.size()) ? items[highlighted_]
                                                                     : kNoHandle;
}

bool TListFormModel::HighlightsRealEntry() const
{
    return HighlightedEntry() != kNoHandle;
}

bool TListFormModel::IsDefaultItem(int32_t item) const
{
    const std::vector<ObjectHandle> items = GalleryItems();
    return tab_ == kGalleryTab && item >= 0 && item < int32_t(items.size()) &&
           items[item] != kNoHandle && gallery_.IsDefault(items[item]);
}

// Dissociating depends only on there being an association and works from either tab. Associating
// needs a real item on the style tab other than the list already associated.
bool TListFormModel::StyleCommandEnabled(TCommandId id) const
{
    if (id == kCmdDissociateStyleFromItsAssociatedListFormat)
        return associated_ != kNoHandle;
    return tab_ == kStyleListsTab && HighlightsRealEntry() && HighlightedEntry() != associated_;
}

// The style commands must be settled before the tab test, which refuses everything outside the
// gallery tab.
bool TListFormModel::CommandEnabled(TCommandId id) const
{
    if (id == kCmdAssociateStyleWithHighlightedListFormat ||
        id == kCmdDissociateStyleFromItsAssociatedListFormat)
        return StyleCommandEnabled(id);
    if (tab_ != kGalleryTab)
        return false;
    const ObjectHandle entry = HighlightedEntry();
    const bool real = entry != kNoHandle;
    switch (id) {
    case kCmdAddToListGallery:
        return CurrentList() != nullptr;
    case kCmdAddNewListFormat:
        return true;
    case kCmdLoadHighlightedListFormat:
        // Here nothing highlighted and the "no list" item differ: the first can't be loaded, the
        // second can as long as there is a list to remove. A real entry is loadable only if it
        // differs from the current list.
        if (highlighted_ < 0)
            return false;
        if (!real)
            return CurrentList() != nullptr;
        return !CurrentList() || !AutoListsEqual(gallery_.List(entry), *CurrentList(), 0);
    case kCmdEditHighlightedListFormat9503:
    case kCmdDeleteHighlightedListFormat:
        return real;
    case kCmdMoveHighlightedItemLeft:
        return real && gallery_.IndexInKind(entry) > 0;
    case kCmdMoveHighlightedItemRight:
        // The last entry of its kind can't move right: with three lists, index 2 gives 3 < 3,
        // which is false.
        return real && gallery_.IndexInKind(entry) + 1 <
                           int32_t(gallery_.KindList(gallery_.KindOf(entry)).size());
    case kCmdSetHighlightedListFormatAsDefault:
        return real && !gallery_.IsDefault(entry);
    case kCmdRestoreDefaultListGallery:
        return gallery_.Custom();
    default:
        return false;
    }
}

WideString TListFormModel::CommandHint(TCommandId id) const
{
    if (id == kCmdAssociateStyleWithHighlightedListFormat)
        return WithStyleName(kAssociateHint, styleName_);
    if (id == kCmdDissociateStyleFromItsAssociatedListFormat)
        return WithStyleName(kDissociateHint, styleName_);
    if (id != kCmdSetHighlightedListFormatAsDefault)
        return {};
    if (!HighlightsRealEntry())
        return kSetDefaultName;
    WideString hint = kSetDefaultHint;
    hint.replace(hint.find(u"%s"), 2, ListKindName(gallery_.KindOf(HighlightedEntry())));
    return hint;
}

// Turns a handle into an item position. A list that the current tab and kind don't show leaves
// nothing highlighted.
void TListFormModel::HighlightEntry(ObjectHandle entry)
{
    const std::vector<ObjectHandle> items = GalleryItems();
    const auto at = std::find(items.begin(), items.end(), entry);
    highlighted_ = at == items.end() ? -1 : int32_t(at - items.begin());
}

// Loading "no list" also clears the mixed state and the association, so that Result() reports a
// deliberate removal, not an unchanged selection. A real entry is copied into the working list of
// its kind and replaces the edits made there; the working lists of other kinds keep theirs.
void TListFormModel::LoadEntry(ObjectHandle entry)
{
    chosen_ = true;
    if (entry == kNoHandle) {
        kind_ = kNoListKind;
        mixed_ = false;
        associated_ = kNoHandle;
        return;
    }
    const TAutoList &list = gallery_.List(entry);
    kind_ = list.Kind();
    working_[kind_]->AssignForDocument(list, listDoc_);
    if (kind_ == lkOutline)
        TakeTemplatesFrom(list);
}

// Needs a current list, which CommandEnabled() ensures. An identical entry is highlighted before
// the question, so it stays highlighted if the user declines; without a Confirm callback the
// duplicate is added. The new entry is built for the gallery's document, and the gallery takes
// ownership.
void TListFormModel::AddToGallery(const TListFormAsk &ask)
{
    const int32_t identical = gallery_.FindIdenticalGalleryList(*CurrentList());
    if (identical >= 0) {
        HighlightEntry(gallery_.Lists()[identical]);
        if (ask.Confirm && !ask.Confirm(kDuplicateQuestion))
            return;
    }
    auto copy = NewAutoList();
    copy->AssignForDocument(*CurrentList(), gallery_.Document());
    HighlightEntry(gallery_.AddListToGallery(std::move(copy)));
}

// The nested dialog works on a copy, so cancelling leaves the gallery untouched. A new format
// starts from the default of the current kind, or of simple bullets if there is none. The kind is
// locked except when adding with no kind selected. Without a source list or an EditList callback
// nothing happens.
void TListFormModel::EditInNested(TCommandId id, const TListFormAsk &ask)
{
    const bool adding = id == kCmdAddNewListFormat;
    const ObjectHandle source =
        adding ? gallery_.DefaultList(kind_ == kNoListKind ? lkSimpleBulleted : kind_)
               : HighlightedEntry();
    if (source == kNoHandle || !ask.EditList)
        return;
    auto copy = CopyAutoList(gallery_.List(source));
    const uint32_t flags = adding && kind_ == kNoListKind ? 0u : uint32_t{lfLockKind};
    if (!ask.EditList(*copy, adding ? kNewListCaption : kEditListCaption, flags))
        return;
    if (adding) {
        auto entry = NewAutoList();
        entry->AssignForDocument(*copy, gallery_.Document());
        HighlightEntry(gallery_.AddListToGallery(std::move(entry)));
    } else {
        // Written into the existing list so that its handle, and with it its place in the gallery,
        // stays the same. The gallery is bypassed here and has to be told of the change.
        gallery_.Document().List(source)->AssignForDocument(*copy, gallery_.Document());
        gallery_.MarkGalleryChanged();
    }
}

void TListFormModel::DeleteEntry(const TListFormAsk &ask)
{
    const ObjectHandle entry = HighlightedEntry();
    // A refusal comes before the question, so the user is not asked to confirm a deletion that
    // can't happen.
    if (const std::optional<WideString> refusal = gallery_.DeleteRefusal(entry)) {
        if (ask.Inform)
            ask.Inform(*refusal);
        return;
    }
    if (ask.Confirm && !ask.Confirm(kDeleteQuestion))
        return;
    const ObjectHandle next = gallery_.Delete(entry);
    HighlightEntry(next);
}

// The handle must name a list in listDoc_. Being from that document already, it is copied with
// plain Assign(), unlike gallery entries. Level edits then go to the working copy, not to the
// shared list.
void TListFormModel::Associate(ObjectHandle list, const TListFormAsk &ask)
{
    const TAutoList &shared = *listDoc_.List(list);
    associated_ = list;
    chosen_ = true;
    mixed_ = false;
    kind_ = shared.Kind();
    working_[kind_]->Assign(shared);
    if (kind_ == lkOutline)
        TakeTemplatesFrom(shared);
    if (ask.InformOnce)
        ask.InformOnce(WithStyleName(kAssociationCaution, styleName_),
                       kAssociationCautionOnceEntry);
}

// Checks the command again, whatever the buttons show. The entry is read before the command runs
// because commands change the highlight. False means disabled, unknown or a declined restore;
// other declined questions still return true.
bool TListFormModel::RunGalleryCommand(TCommandId id, const TListFormAsk &ask)
{
    if (!CommandEnabled(id))
        return false;
    const ObjectHandle entry = HighlightedEntry();
    switch (id) {
    case kCmdAssociateStyleWithHighlightedListFormat:
        Associate(entry, ask);
        return true;
    case kCmdDissociateStyleFromItsAssociatedListFormat:
        // Only the link is dropped: the kind and working list stay, so the style keeps the
        // formatting shown.
        associated_ = kNoHandle;
        SelectGalleryTab(kGalleryTab);
        return true;
    case kCmdAddToListGallery:
        AddToGallery(ask);
        break;
    case kCmdLoadHighlightedListFormat:
        LoadEntry(entry);
        return true;
    case kCmdAddNewListFormat:
    case kCmdEditHighlightedListFormat9503:
        EditInNested(id, ask);
        break;
    case kCmdDeleteHighlightedListFormat:
        DeleteEntry(ask);
        break;
    case kCmdMoveHighlightedItemLeft:
    case kCmdMoveHighlightedItemRight:
        gallery_.Move(entry, id == kCmdMoveHighlightedItemLeft ? -1 : 1);
        HighlightEntry(entry);
        break;
    case kCmdSetHighlightedListFormatAsDefault:
        gallery_.SetDefault(entry);
        break;
    case kCmdRestoreDefaultListGallery:
        if (ask.Confirm && !ask.Confirm(kRestoreQuestion))
            return false;
        gallery_.Restore();
        highlighted_ = -1;
        break;
    default:
        return false;
    }
    // Once set, this stays set. Restoring is named separately because the gallery may no longer
    // count as custom afterwards, although it has changed. Loading and the style commands return
    // earlier, as they leave the gallery alone.
    cancelIsClose_ = cancelIsClose_ || gallery_.Custom() || id == kCmdRestoreDefaultListGallery;
    return true;
}

bool TListFormModel::OkEnabled() const
{
    return (flags_ & lfShowGallery) || (flags_ & lfLockKind) || CurrentList();
}

// With no list, the result is unchanged if the selection is still mixed or the user never chose
// anything, so accepting an untouched mixed selection alters nothing. Only an outline list reports
// the selected level; other kinds report 0.
TListFormResult TListFormModel::Result()
{
    TListFormResult result;
    result.ApplyChoice = applyIndex_;
    if (kind_ == kNoListKind) {
        result.Unchanged = mixed_ || !chosen_;
        return result;
    }
    result.Level = kind_ == lkOutline ? currentLevel_ : 0;
    result.AssociatedList = associated_;
    result.List = std::move(working_[kind_]);
    // The list has just been moved out, and a new one takes its place because CurrentList() must
    // not yield null for a selected kind. A second call would return this blank list.
    working_[kind_] = NewAutoList();
    return result;
}
