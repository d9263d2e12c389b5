/*
 * Adjusts the document after its text has been read, using facts that are not known during the
 * walk. It removes an empty paragraph left after a closing section break, gives links to outline
 * headings a bookmark to point to, and puts the names of real heading styles into chapter fields.
 * The functions work on the document's paragraph, section and field lists and on LinkTocLevels,
 * which the walk filled.
 */
#include "wordformats/odt/OdtFinish.h"

#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "editing/fields/FieldEvaluation.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtBody.h"

#include <set>

namespace {

constexpr std::u16string_view kOutlineSuffix = u"|outline";
constexpr int32_t kHeadingLevels = 9;

std::set<WideString> BookmarkNames(const TDoc &doc)
{
    std::set<WideString> names;
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
        if (const TField *field = doc.Field(h); field && field->Kind == fkBookmark)
            names.insert(field->CodeText);
    return names;
}

WideString LinkLocation(const TField &field)
{
    WideString address;
    WideString location;
    ParseHyperlinkCode(field.CodeText, address, location, nullptr);
    return location;
}

} // namespace

void OdtFixTextEnd(TOdtReadState &state)
{
    TDoc &doc = state.Doc;
    const int32_t count = doc.MainCount();
    if (count < 2 || state.Context.Par->Length() != 0 || state.StoryPars)
        return;
    TPar &previous = *doc.ParagraphAt(count - 2);
    if (!OdtEndsWithSectionBreak(previous))
        return;
    TMemory &text = previous.MutableText();
    // The handle sits in the break code, so it is read before that code is cut off.
    const auto broken = static_cast<ObjectHandle>(CodeValueAt(text, text.Size() - kInlineCodeSize));
    doc.RemoveParagraph(count - 1);
    // RemoveParagraph takes away the paragraph Context.Par pointed to, so the pointer is moved to
    // the one that is now last.
    state.Context.Par = &previous;
    text.SetSize(text.Size() - kInlineCodeSize);
    AppendInlineCode(text, icSpecialChar, scParMark);
    // The section the break ended goes on to the end: the last section takes its place.
    TSection *ended = doc.Section(broken);
    TSection *last = doc.Sections().back();
    if (!ended || ended == last)
        return;
    // The ended section is unlisted last, since its format and its header and footer entries are
    // copied from it first.
    last->AssignFormat(*ended);
    std::copy(std::begin(ended->HeaderFooter), std::end(ended->HeaderFooter), last->HeaderFooter);
    doc.UnlistSection(broken);
}

// Pairs links with paragraphs by order alone: links by handle, paragraphs by position, without
// comparing texts. A link with level 3 takes the next paragraph whose outline level is below 3.
void OdtLinkOutlineTargets(TOdtReadState &state)
{
    TDoc &doc = state.Doc;
    const std::set<WideString> names = BookmarkNames(doc);
    std::vector<ObjectHandle> links;
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        if (!field || field->Kind != fkCode || field->Type != ftHyperlink)
            continue;
        const WideString location = LinkLocation(*field);
        if (location.size() > kOutlineSuffix.size() && location.ends_with(kOutlineSuffix) &&
            !names.contains(location))
            links.push_back(h);
    }
    int32_t counter = 1;
    size_t next = 0;
    for (int32_t i = 0; i < doc.MainCount() && next < links.size(); ++i) {
        TPar &par = *doc.ParagraphAt(i);
        const ObjectHandle link = links[next];
        const auto level = state.LinkTocLevels.find(link);
        if (level == state.LinkTocLevels.end() || level->second <= par.Attrs().OutlineLevel)
            continue;
        // The counter goes on from link to link, so generated names do not repeat, and names
        // already in use are passed over: with h1 taken, the first is h2.
        WideString name;
        do
            name = u"h" + platform::Utf8ToWide(std::to_string(counter++));
        while (names.contains(name));
        const ObjectHandle bookmark = doc.AddField(NewCodeField(name));
        // Both codes go in front of the text, the end right behind the begin, so the bookmark
        // marks a point.
        InsertInlineCode(par.MutableText(), 0, icFieldBegin, static_cast<uint32_t>(bookmark));
        InsertInlineCode(par.MutableText(), kInlineCodeSize, icFieldEnd,
                         static_cast<uint32_t>(bookmark));
        TField &field = *doc.Field(link);
        WideString address;
        WideString location;
        WideString tooltip;
        ParseHyperlinkCode(field.CodeText, address, location, &tooltip);
        field.CodeText = BuildHyperlinkCode(address, name, tooltip.empty() ? nullptr : &tooltip);
        ++next;
    }
}

void OdtResolveChapterFields(TOdtReadState &state)
{
    TDoc &doc = state.Doc;
    TStyleList &styles = doc.Styles();
    std::vector<int32_t> uses(static_cast<size_t>(styles.Count()), 0);
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        const int32_t style = doc.ParagraphAt(i)->Attrs().Style;
        if (style >= 0 && style < styles.Count() &&
            styles[style].ParAttrs.OutlineLevel != kOdtBodyLevel)
            ++uses[static_cast<size_t>(style)];
    }
    int32_t picked[kHeadingLevels];
    std::fill(std::begin(picked), std::end(picked), -1);
    // Going from the last style down with a strict comparison lets the higher index win a tie:
    // with 3 uses each, style 5 stays ahead of style 2. A style without uses can still be picked
    // if no other of its level is used.
    for (int32_t i = styles.Count() - 1; i >= 0; --i) {
        const int32_t level = styles[i].ParAttrs.OutlineLevel;
        if (level < 0 || level >= kHeadingLevels)
            continue;
        int32_t &best = picked[level];
        if (best < 0 || uses[static_cast<size_t>(i)] > uses[static_cast<size_t>(best)])
            best = i;
    }
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        TField *field = doc.Field(h);
        if (!field || field->Kind != fkCode || field->Type != ftStyleRef)
            continue;
        int32_t index = -1;
        bool numberFlag = false;
        WideString name;
        ParseStyleRefCode(styles, field->CodeText, index, numberFlag, name);
        // Only a name ending in 1 to 9 can be matched to a level; "Heading 2" looks at picked[1],
        // as levels count from 0.
        if (index < 0 || name.empty() || name.back() < u'1' || name.back() > u'9')
            continue;
        const int32_t best = picked[name.back() - u'1'];
        if (best >= 0)
            field->CodeText = u"STYLEREF \"" + styles[best].Name + u"\"";
    }
}
