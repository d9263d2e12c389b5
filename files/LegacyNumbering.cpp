/*
 * Rebuilds shared lists in passes that depend on their order. Neighbouring paragraphs are first
 * joined story by story, while lists_ records which list went into which. The surviving lists then
 * get their missing levels and label texts, and equal bullet lists are matched. Last, paragraphs
 * and styles are redirected along those records and the replaced lists are deleted.
 */
#include "files/LegacyNumbering.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "files/TLoadContext.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <vector>

namespace {

// A level of a later list below level 0 sits this much further right (twips).
constexpr int32_t kLevelIndentStep = 720;

using LevelSet = std::bitset<kListLevelCount>;

// The levels a list really has, and the list that replaced it, which is kNoHandle while it stands
// for itself.
struct ListState
{
    LevelSet defined;
    ObjectHandle mergedInto = kNoHandle;
};

bool HasOwnText(const TListLevel &level)
{
    return !level.TextBefore.empty() || !level.TextAfter.empty();
}

class LegacyConversion
{
public:
    explicit LegacyConversion(TDoc &doc) : doc_(doc) {}

    void Run();

private:
    void MakeSingleLevel();
    void MergeRuns(TStoryPart story);
    void CompleteLevels(TAutoList &list, const LevelSet &defined);
    void BuildLevelTexts(TAutoList &list);
    ObjectHandle EqualEarlierBulletList(ObjectHandle handle) const;
    ObjectHandle FinalList(ObjectHandle handle) const;

    TDoc &doc_;
    std::map<ObjectHandle, ListState> lists_;
};

void LegacyConversion::MakeSingleLevel()
{
    for (ObjectHandle handle = 1; handle <= doc_.ListHandleCount(); ++handle) {
        TAutoList *list = doc_.List(handle);
        if (!list)
            continue;
        list->SingleLevel = 1;
        ListState &state = lists_[handle];
        for (int i = 0; i < kListLevelCount; ++i) {
            TListLevel &level = list->Levels[i];
            // A level with text around its number counts as defined; joining paragraphs add their
            // levels later.
            state.defined[size_t(i)] = HasOwnText(level);
            // This text is final for bullet levels; BuildLevelTexts replaces it for numbered ones.
            level.LevelText = level.TextBefore + level.TextAfter;
        }
    }
}

// A numbered paragraph, or one below level 0, joins the list of the list paragraph
// before it; a paragraph without a list ends the run.
void LegacyConversion::MergeRuns(TStoryPart story)
{
    if (doc_.StoryCount(story) == 0)
        return;
    ObjectHandle previous = kNoHandle;
    for (int32_t i = doc_.StoryFirstPar(story); i <= doc_.StoryLastPar(story); ++i) {
        TParAttrs &attrs = doc_.ParagraphAt(i)->Attrs();
        const ObjectHandle handle = attrs.List;
        TAutoList *list = handle > 0 ? doc_.List(handle) : nullptr;
        if (!list) {
            previous = kNoHandle;
            continue;
        }
        const int level = std::clamp<int>(attrs.ListLevel, 0, kListLevelCount - 1);
        // Only a bullet at level 0 does not join: it starts a new run with its own list, which may
        // be matched with an equal one later.
        const bool joins = level > 0 || IsNumberFormat(list->Levels[0].NumberFormat);
        if (joins && previous != kNoHandle && previous != handle) {
            TAutoList &target = *doc_.List(previous);
            // The paragraph brings its own level along. When list 1 at level 0 is followed by list
            // 2 at level 1, that level is copied into list 1, list 1 stops being single-level and
            // the paragraph points to it. As previous stays 1, the next paragraph can join it too.
            target.Levels[level] = list->Levels[level];
            lists_[previous].defined[size_t(level)] = true;
            if (level > 0)
                target.SingleLevel = 0;
            lists_[handle].mergedInto = previous;
            attrs.List = previous;
        } else {
            previous = handle;
        }
    }
}

void LegacyConversion::CompleteLevels(TAutoList &list, const LevelSet &defined)
{
    // Goes upwards so that a copy can itself be copied: level 0 at 360 gives undefined levels 1
    // and 2 indents of 1080 and 1800. An unset indent stays unset.
    for (int i = 1; i < kListLevelCount; ++i) {
        if (defined[size_t(i)])
            continue;
        list.Levels[i] = list.Levels[i - 1];
        const int16_t left = list.Levels[i].ParFormat.LeftIndent;
        if (left != kUnsetParWord)
            list.Levels[i].ParFormat.LeftIndent = static_cast<int16_t>(left + kLevelIndentStep);
    }
}

void LegacyConversion::BuildLevelTexts(TAutoList &list)
{
    for (int i = 0; i < list.UsedLevelCount(); ++i) {
        TListLevel &level = list.Levels[i];
        if (!IsNumberFormat(level.NumberFormat))
            continue;
        if (!HasOwnText(level) && level.NumberFormat != nfNone)
            level.TextAfter = u".";
        WideString text;
        if (level.IncludesPreviousLevels && i > 0)
            text = list.Levels[i - 1].LevelText;
        text += level.TextBefore;
        // The character whose code is the level's index stands in for that level's number. If
        // level 0 has "." after it, and level 1 has ")" and includes previous levels, level 1
        // becomes U+0000 "." U+0001 ")". The loop must ascend, as the previous level's text has to
        // be built already.
        text.push_back(static_cast<char16_t>(i));
        text += level.TextAfter;
        level.LevelText = text;
    }
}

ObjectHandle LegacyConversion::EqualEarlierBulletList(ObjectHandle handle) const
{
    const TAutoList &list = *doc_.List(handle);
    if (!list.SingleLevel || !list.IsBulletLevel(0))
        return kNoHandle;
    // The map is ordered by handle, so the lists before this one are finished and can be compared;
    // one already replaced is passed over.
    for (const auto &[earlier, state] : lists_) {
        if (earlier >= handle)
            break;
        if (state.mergedInto == kNoHandle && AutoListsEqual(*doc_.List(earlier), list, 0))
            return earlier;
    }
    return kNoHandle;
}

ObjectHandle LegacyConversion::FinalList(ObjectHandle handle) const
{
    // Follows the records to a list that stands for itself: with 3 recorded into 2 and 2 into 1,
    // the result is 1. A handle without a record comes back unchanged.
    for (auto it = lists_.find(handle); it != lists_.end() && it->second.mergedInto != kNoHandle;
         it = lists_.find(handle))
        handle = it->second.mergedInto;
    return handle;
}

void LegacyConversion::Run()
{
    MakeSingleLevel();
    for (int story = spMain; story < kStoryPartCount; ++story)
        MergeRuns(static_cast<TStoryPart>(story));
    for (auto &[handle, state] : lists_) {
        if (state.mergedInto != kNoHandle)
            continue;
        TAutoList &list = *doc_.List(handle);
        // Missing levels are filled in before the texts are built, so that a copied level gets its
        // own number mark rather than that of the level it came from.
        if (!list.SingleLevel)
            CompleteLevels(list, state.defined);
        BuildLevelTexts(list);
        state.mergedInto = EqualEarlierBulletList(handle);
    }
    for (int32_t i = 0; i < doc_.ParagraphCount(); ++i) {
        TParAttrs &attrs = doc_.ParagraphAt(i)->Attrs();
        if (attrs.List > 0)
            attrs.List = FinalList(attrs.List);
    }
    // Styles hold list handles too and would otherwise point at a list deleted below.
    for (int32_t i = 0; i < doc_.Styles().Count(); ++i) {
        TParAttrs &attrs = doc_.Styles()[i].ParAttrs;
        if (attrs.List > 0)
            attrs.List = FinalList(attrs.List);
    }
    for (const auto &[handle, state] : lists_)
        if (state.mergedInto != kNoHandle)
            doc_.DeleteList(handle);
}

} // namespace

void ConvertLegacyNumbering(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    const int32_t format = doc.Format();
    const bool oldStyleFormat = format == dfRtf || format == dfDoc || format == dfEncrypted;
    if (!oldStyleFormat || context.ListTableRead || doc.ListHandleCount() == 0)
        return;
    LegacyConversion(doc).Run();
}
