// Rule 11: a paragraph typed as a bulleted or numbered item ("* text", "1. text") becomes
// an item of a list when Enter ends it, and so does the paragraph Enter began.
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TypedListNumber.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/shapes/TShape.h"
#include "editing/lists/ListGallerySource.h"
#include "editing/lists/ListOperations.h"
#include "editing/lists/ListQueries.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectCharacters.h"
#include "proofing/autocorrect/AutocorrectEngineCall.h"

#include <algorithm>
#include <set>

namespace {

constexpr char16_t kBullet = u'\u2022';
// ">" makes a list whose bullet is this arrow of the Wingdings font.
constexpr char16_t kArrowBullet = u'\u00D8';
// A start and a character, then the paragraph mark.
constexpr int32_t kShortestItem = 3;
// The widest and highest picture (twips, as shown) that makes a picture bullet.
constexpr int32_t kLargestPictureBullet = 1440;
// A typed number is followed by its tab or space within this many characters.
constexpr int32_t kTypedNumberReach = 13;

bool IsLabelGap(char16_t ch)
{
    return ch == u'\t' || ch == u' ';
}

// A break placeholder that starts a line of its own inside the paragraph.
bool IsLineStartMark(char16_t ch)
{
    return ch == kSectionBreakChar || ch == scColumnBreak || ch == scLineBreak || ch == scPageBreak;
}

bool IsAutoBullet(char16_t ch, bool symbolFont, int32_t kinds)
{
    return ch == kBullet || (ch == u'*' && (kinds & acbAsterisk)) ||
           (ch == u'>' && (kinds & acbGreaterThan)) ||
           (IsAutocorrectDash(ch) && (kinds & acbDash)) || (symbolFont && (kinds & acbSymbolFont));
}

// The level text of a typed number's punctuation: the number's place before the closing
// mark ("." gives "<0>.", "()" gives "(<0>)").
WideString LevelTextOf(const std::u16string &punctuation)
{
    WideString text = punctuation;
    text.insert(text.size() - 1, 1, char16_t(0));
    return text;
}

const TTypedNumberCandidate &StartingCandidate(const std::vector<TTypedNumberCandidate> &candidates)
{
    auto one = std::find_if(candidates.begin(), candidates.end(),
                            [](const TTypedNumberCandidate &c) { return c.Value == 1; });
    return one != candidates.end() ? *one : candidates.front();
}

} // namespace

void AutocorrectEngineCall::AutomaticList()
{
    if (!On(acfNumberedLists) || pos_.Offset != Length() - 1 || Length() < kShortestItem ||
        Par().Attrs().List > 0 || FindFieldOfType(doc_, pos_, ftToc) != kNoHandle)
        return;
    ObjectHandle list = BulletedListStart();
    if (list == kNoHandle)
        list = NumberedListStart();
    if (list == kNoHandle)
        list = PictureListStart();
    if (list == kNoHandle)
        return;
    report_.Word = Text(0, Length() - 1);
    BeforeChange(0, Length() - 1);
    const int32_t before = Length();
    ApplyListAt(pos_.Par, list);
    if (mode_ == acmAfterTyping && pos_.Par + 1 < doc_.ParagraphCount() &&
        doc_.StoryOfPar(pos_.Par + 1) == doc_.StoryOfPar(pos_.Par))
        ApplyListAt(pos_.Par + 1, list);
    plain_.clear();
    pos_.Offset += Length() - before;
    AfterChange(0, Length() - 1);
}

bool AutocorrectEngineCall::FirstCharInSymbolFont()
{
    StateFlagScope beforeRules(doc_, {sfBeforeFieldRules});
    TCharAttrs format;
    GetParCharFormatAt(doc_, pos_.Par, 1, format);
    return format[caFont] != kUnsetCharAttr && doc_.IsSymbolFont(format[caFont]);
}

ObjectHandle AutocorrectEngineCall::BulletedListStart()
{
    const char16_t first = At(0);
    const bool symbolFont = FirstCharInSymbolFont();
    if (!IsAutoBullet(first, symbolFont, GetOptionsHolder().Autocorrect.AutoBullets) ||
        !IsLabelGap(At(1)) || At(2) <= u' ')
        return kNoHandle;
    // The same start on a later line of the paragraph: items typed with line breaks.
    for (int32_t at = 3; at + 2 < Length(); ++at)
        if (IsLineStartMark(At(at)) && At(at + 1) == first && At(at + 2) == At(1))
            return kNoHandle;
    std::unique_ptr<TAutoList> list = ListGallerySourceSlot().Get().DefaultBulletedList(doc_);
    if (!list)
        return kNoHandle;
    TListLevel &level = list->Levels[0];
    if (symbolFont && first != kBullet) {
        level.LevelText = Text(0, 1);
        StateFlagScope beforeRules(doc_, {sfBeforeFieldRules});
        GetParCharFormatAt(doc_, pos_.Par, 1, level.LabelFormat);
        RemoveEqualCharAttrs(level.LabelFormat, DefaultCharAttrs());
    } else if (IsAutocorrectDash(first)) {
        level.LevelText = Text(0, 1);
        level.LabelFormat[caFont] = kUnsetCharAttr;
    } else if (first == u'>') {
        level.LevelText = WideString(1, kArrowBullet);
        level.LabelFormat[caFont] = FontManager().WingdingsFont();
    }
    level.PictureBullet = kNoHandle;
    level.Options[loLegal] = 0;
    return EqualListOrAdded(std::move(list));
}

ObjectHandle AutocorrectEngineCall::NumberedListStart()
{
    const WideString text = Text(0, std::min(Length(), kTypedNumberReach));
    const size_t gap = text.find_first_of(u"\t ");
    std::u16string punctuation;
    std::vector<TTypedNumberCandidate> candidates;
    if (gap == WideString::npos ||
        !RecognizeTypedListNumber(std::u16string_view(text).substr(0, gap), &punctuation,
                                  candidates))
        return kNoHandle;
    const WideString levelText = LevelTextOf(punctuation);
    if (const ObjectHandle continued = ContinuedList(candidates, levelText); continued != kNoHandle)
        return continued;
    const TTypedNumberCandidate &start = StartingCandidate(candidates);
    std::unique_ptr<TAutoList> list =
        ListGallerySourceSlot().Get().NumberedListLike(start.Format, levelText, doc_);
    if (!list)
        return kNoHandle;
    TListLevel &level = list->Levels[0];
    level.StartNumber = start.Value;
    level.NumberFormat = start.Format;
    level.LevelText = levelText;
    return doc_.AddList(std::move(list));
}

// A small inline picture before the text becomes the list's picture bullet.
ObjectHandle AutocorrectEngineCall::PictureListStart()
{
    const int32_t gap = IsLabelGap(At(1)) ? 1 : 0;
    if ((GetOptionsHolder().Autocorrect.AutoBullets & acbSmallPicture) == 0 ||
        At(0) != kObjectChar || !IsAutocorrectAlnum(At(1 + gap)))
        return kNoHandle;
    const TShape *shape = doc_.Shape(doc_.ShapeAtPos({pos_.Par, 0}));
    if (!shape || shape->Props.FitToTextWidth)
        return kNoHandle;
    const auto [width, height] = shape->ScaledSize();
    if (width > kLargestPictureBullet || height > kLargestPictureBullet)
        return kNoHandle;
    std::unique_ptr<TAutoList> list = ListGallerySourceSlot().Get().DefaultBulletedList(doc_);
    if (!list)
        return kNoHandle;
    TListLevel &level = list->Levels[0];
    level.PictureBullet = doc_.CopyShape(*shape);
    level.LabelFormat[caSize] = kUnsetCharAttr;
    level.Options[loLegal] = 0;
    Delete(0, 1 + gap);
    return EqualListOrAdded(std::move(list));
}

// The list of an earlier paragraph of the story that the typed number carries on: single
// level, used by no style, of the same label, and at the number that comes next in it.
ObjectHandle
AutocorrectEngineCall::ContinuedList(const std::vector<TTypedNumberCandidate> &candidates,
                                     const WideString &levelText)
{
    const int32_t storyStart = doc_.StoryFirstPar(doc_.StoryOfPar(pos_.Par));
    std::set<ObjectHandle> seen;
    for (int32_t i = pos_.Par - 1; i >= storyStart; --i) {
        const ObjectHandle handle = doc_.ParagraphAt(i)->Attrs().List;
        const TAutoList *list = doc_.List(handle);
        if (!list || !seen.insert(handle).second || !list->SingleLevel ||
            list->Levels[0].LevelText != levelText || IsListUsedByStyle(doc_, handle))
            continue;
        int32_t items = 0;
        for (int32_t j = 0; j < pos_.Par; ++j)
            items += doc_.ParagraphAt(j)->Attrs().List == handle;
        const TListLevel &level = list->Levels[0];
        for (const TTypedNumberCandidate &candidate : candidates)
            if (candidate.Format == level.NumberFormat &&
                level.StartNumber + items == candidate.Value)
                return handle;
    }
    return kNoHandle;
}

// An equal list of the document that no style uses stands in for the new one.
ObjectHandle AutocorrectEngineCall::EqualListOrAdded(std::unique_ptr<TAutoList> list)
{
    for (ObjectHandle handle = 1; handle <= doc_.ListHandleCount(); ++handle) {
        const TAutoList *existing = doc_.List(handle);
        if (existing && AutoListsEqual(*existing, *list, 0) && !IsListUsedByStyle(doc_, handle)) {
            if (list->Levels[0].PictureBullet != kNoHandle)
                doc_.RemoveShape(list->Levels[0].PictureBullet);
            return handle;
        }
    }
    return doc_.AddList(std::move(list));
}

void AutocorrectEngineCall::ApplyListAt(int32_t par, ObjectHandle list)
{
    SetPos(par, par == pos_.Par ? pos_.Offset : 0, doc_.Caret);
    ResetFragment(doc_.Selection());
    ApplyList(doc_, list);
}
