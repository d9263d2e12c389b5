// The style sheet: paragraph styles into the document, character styles into the file's
// style sheet, with based-on and next styles, hot keys and our own full style records.
#include "files/rtf/RtfStyleSheet.h"

#include "document/styles/TStyleManager.h"
#include "files/ReaderToolkit.h"
#include "files/StyleInheritance.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// ResolveStyleBases turns this base number into -1, the value for a style that is based on
// nothing.
constexpr int32_t kNoBaseStyleNumber = 222;
constexpr size_t kMaxStyleNameLength = 255;
constexpr uint8_t kFunctionKeyOffset = 111; // \fn N is the virtual key N + 111

// Reads one entry of the style sheet into a style it owns, then hands that style to the document,
// to the file's character styles or to nobody. Words collect formats until the name arrives, and
// the name ends the entry.
class StyleEntryReader
{
public:
    explicit StyleEntryReader(RtfReader &reader)
        : reader_(reader), context_(reader.Context),
          style_(std::make_unique<TStyle>(&reader.Doc.Styles()))
    {
        // The reader holds a plain pointer to the style while the entry is read. The destructor
        // clears it, so it can't outlive this object, and copying is deleted because a copy's
        // destructor would clear it too early.
        reader_.ReadingStyle = style_.get();
    }
    ~StyleEntryReader() { reader_.ReadingStyle = nullptr; }
    StyleEntryReader(const StyleEntryReader &) = delete;
    StyleEntryReader &operator=(const StyleEntryReader &) = delete;

    // Reads the entry from after its opening brace through its closing brace.
    void Read()
    {
        while (!done_ && context_.ReadPos < context_.End) {
            Step();
            LoaderRefillIfNeeded(context_);
        }
        Finish();
    }

private:
    void Step()
    {
        // The position is fetched anew on each step, since Read may refill the buffer between
        // steps.
        uint8_t *p = context_.ReadPos;
        if (*p == '\r' || *p == '\n' || *p == ' ')
            reader_.Advance(1);
        else if (IsRtfControlWordStart(p, context_.End))
            ControlWord();
        else if (IsRtfStarGroup(p, context_.End))
            StarGroup();
        else if (*p == '}') {
            reader_.Advance(1);
            done_ = true;
        } else
            ReadName();
    }

    void ControlWord()
    {
        const int32_t keyword = reader_.PeekControlWord();
        if (keyword == RtfKeyword("u")) {
            ReadName();
            return;
        }
        reader_.StepOverControlWord(keyword);
        const int32_t n = RtfParamValue(reader_.Token);
        switch (keyword) {
        case RtfKeyword("cs"):
            charStyle_ = n;
            break;
        case RtfKeyword("ds"):
            drop_ = true;
            break;
        case RtfKeyword("sbasedon"):
            // Base and Next hold file numbers for now. They become list indexes only after the
            // whole sheet is read, because an entry may refer to a style that comes later.
            style_->Base = n;
            break;
        case RtfKeyword("snext"):
            style_->Next = n;
            nextGiven_ = true;
            break;
        default:
            // All other words go through the general handlers, with the style's own attributes as
            // the target instead of those of running text.
            reader_.DispatchWord(keyword, style_->CharAttrs, style_->ParAttrs);
            break;
        }
    }

    void StarGroup()
    {
        const int32_t keyword = StarWord();
        if (keyword == RtfKeyword("keycode")) {
            // The 4 stands for the bytes "{\*\" before the word, which StarWord lexed without
            // moving the read position.
            reader_.Advance(4 + reader_.Token.Length);
            ReadHotKey();
        } else if (keyword == RtfKeyword("pn")) {
            reader_.Advance(4 + reader_.Token.Length);
            RtfHandlers().Destinations[keyword](reader_, keyword);
        } else if (keyword == RtfKeyword("stloverrides")) {
            reader_.Advance(4 + reader_.Token.Length);
            context_.StyleSheetReduced = true; // the records hold the style's own formats
            // Clearing the paragraph attributes would also wipe the style's number, so it is kept
            // aside and put back before the group's formats are read.
            const int16_t index = style_->ParAttrs.Style;
            ClearParAttrs(style_->ParAttrs);
            style_->ParAttrs.Style = index;
            ClearCharAttrs(style_->CharAttrs);
            // Tabs and borders collected so far belong to the formats just replaced.
            reader_.DiscardPendingParFormat();
            reader_.ReadGroupRest(false);
        } else
            reader_.SkipGroup();
    }

    // The word after "{\*\" (lexed into the token); -1 when there is none.
    int32_t StarWord()
    {
        uint8_t *p = context_.ReadPos;
        // The first three bytes are "{\*", so the word's backslash has to be the fourth.
        if (!IsRtfControlWordStart(p + 3, context_.End))
            return -1;
        LexRtfControlWord(p + 4, context_.End, reader_.Token);
        return LookupRtfKeyword(reader_.Token);
    }

    // Collects modifier words and one key up to the closing brace; a later key replaces an earlier
    // one. The low byte of the result holds the modifiers and the next byte the key:
    // \shift\ctrl\fn5 gives 1 | 4 = 5 and 5 + 111 = 116, stored as 0x7405.
    void ReadHotKey()
    {
        uint8_t modifiers = 0;
        uint8_t key = 0;
        while (context_.ReadPos < context_.End) {
            uint8_t *p = context_.ReadPos;
            if (*p == '}') {
                reader_.Advance(1);
                break;
            }
            if (IsRtfControlWordStart(p, context_.End)) {
                const int32_t keyword = reader_.TakeControlWord();
                if (keyword == RtfKeyword("shift"))
                    modifiers |= 1;
                else if (keyword == RtfKeyword("alt"))
                    modifiers |= 2;
                else if (keyword == RtfKeyword("ctrl"))
                    modifiers |= 4;
                else if (keyword == RtfKeyword("fn"))
                    key = static_cast<uint8_t>(RtfParamValue(reader_.Token) + kFunctionKeyOffset);
            } else if (*p == '\\')
                reader_.Advance(2);
            else {
                if (*p != '\r' && *p != '\n')
                    key = *p;
                reader_.Advance(1);
            }
            LoaderRefillIfNeeded(context_);
        }
        style_->HotKey = modifiers | static_cast<THotKeyValue>(key) << 8;
    }

    // Takes the rest of the entry as the name, without one closing semicolon and cut to the length
    // limit. A paragraph style that has no number is dropped, as no text could refer to it, but
    // "Normal" is accepted without one.
    void ReadName()
    {
        WideString name = reader_.ReadDestinationText(true);
        if (context_.ReadPos < context_.End && *context_.ReadPos == '}')
            reader_.Advance(1);
        done_ = true;
        if (!name.empty() && name.back() == u';')
            name.pop_back();
        if (name.size() > kMaxStyleNameLength)
            name.resize(kMaxStyleNameLength);
        style_->Name = name;
        style_->DisplayName = name;
        if (charStyle_ == -1 && name == u"Normal")
            BecomeNormal();
        else if (charStyle_ == -1 && style_->ParAttrs.Style == kUnsetParWord)
            drop_ = true;
    }

    // The file's Normal style updates the document's style 0.
    void BecomeNormal()
    {
        TStyle &normal = reader_.Doc.Styles()[0];
        // Assign overwrites the whole record, so the built-in id has to be saved first and
        // restored afterwards.
        const TBuiltInStyleId builtIn = normal.BuiltInId;
        const int16_t number = style_->ParAttrs.Style;
        normal.Assign(*style_);
        normal.BuiltInId = builtIn;
        // A Normal without a number counts as number 0. The file may also give it another one, and
        // lookups then find it by that number although its index stays 0.
        normal.FileStyleNumber = number == kUnsetParWord ? 0 : number;
        normal.ParAttrs.Style = 0;
        normal.Base = -1;
        if (!nextGiven_)
            normal.Next = normal.FileStyleNumber;
        // The collected tabs and borders must be committed here, since Finish discards whatever is
        // still pending for a dropped style.
        reader_.CommitPendingParFormat(normal.ParAttrs);
        drop_ = true;
    }

    // A character style is kept even when drop_ is set; the flag matters for paragraph styles
    // only.
    void Finish()
    {
        if (charStyle_ != -1) {
            style_->FileStyleNumber = charStyle_;
            // The style was created for the document's list, so its owner changes along with the
            // list it goes into.
            style_->Owner = &reader_.FileStyles;
            reader_.FileStyles.AddStyle(std::move(style_));
        } else if (!drop_) {
            style_->FileStyleNumber = style_->ParAttrs.Style;
            if (!nextGiven_)
                style_->Next = style_->FileStyleNumber;
            // This has to come before the move, which leaves style_ empty.
            reader_.CommitPendingParFormat(style_->ParAttrs);
            reader_.Doc.Styles().AddStyle(std::move(style_));
        }
        // What a dropped style collected goes with it.
        reader_.DiscardPendingParFormat();
    }

    RtfReader &reader_;
    TLoadContext &context_;
    std::unique_ptr<TStyle> style_;
    int32_t charStyle_ = -1;
    bool nextGiven_ = false;
    bool drop_ = false;
    bool done_ = false;
};

// Turns next-style file numbers into indexes. Writing in place is harmless because the lookup
// compares FileStyleNumber, which stays as it is. An unknown number leads to style 0.
void ResolveNextStyleIndexes(TStyleList &styles)
{
    for (int32_t i = 0; i < styles.Count(); ++i) {
        styles[i].Next = RtfFindStyleIndex(styles, styles[i].Next);
        styles[i].ParAttrs.Style = static_cast<int16_t>(i);
    }
}

void ResolveStyleBases(TStyleList &styles)
{
    for (int32_t i = 0; i < styles.Count(); ++i) {
        TStyle &style = styles[i];
        if (style.Base == kNoBaseStyleNumber)
            style.Base = -1;
        else if (style.Base != -1)
            style.Base = RtfFindStyleIndex(styles, style.Base);
    }
}

// Puts a Normal style in the list before any entry is read: BecomeNormal writes to index 0, and
// failed lookups fall back to it.
void AddNormalStyle(TDoc &doc)
{
    const TStyleList &defaults = StyleManager().DefaultList();
    auto normal = defaults.Count() > 0 ? std::make_unique<TStyle>(&doc.Styles(), defaults[0])
                                       : std::make_unique<TStyle>(&doc.Styles());
    doc.Styles().AddStyle(std::move(normal));
}

bool StyleSheetFull(const RtfReader &reader)
{
    return reader.Doc.Styles().Count() + reader.FileStyles.Count() >= kMaxRtfStyles;
}

// Reads the entries, then resolves the references between them, and only then lets inheritance be
// worked out from the finished base indexes. Only the first style sheet of a file counts; a later
// one is skipped.
void ReadStyleSheet(RtfReader &reader, int32_t)
{
    if (reader.StyleSheetRead) {
        reader.SkipToGroupEnd();
        return;
    }
    reader.StyleSheetRead = true;
    TLoadContext &context = reader.Context;
    reader.Flags |= rfStyleSheet;
    context.StyleSheetReduced = false;
    TPar &par = *context.Par;
    // The size and length of the current paragraph are noted here and restored at the end, so that
    // nothing read in the sheet remains as document text.
    const int32_t textSize = par.Text().Size();
    const int32_t length = par.Length();
    AddNormalStyle(reader.Doc);
    while (context.ReadPos < context.End) {
        const uint8_t c = *context.ReadPos;
        if (c == '}') {
            reader.Advance(1);
            break;
        }
        if (c == '{') {
            // A "{\*" opening is passed whole, which leaves the reader at the entry's first word
            // in both cases.
            reader.Advance(IsRtfStarGroup(context.ReadPos, context.End) ? 3 : 1);
            if (StyleSheetFull(reader))
                reader.SkipToGroupEnd();
            else
                StyleEntryReader(reader).Read();
        } else
            reader.Advance(1);
        LoaderRefillIfNeeded(context);
    }
    TStyleList &styles = reader.Doc.Styles();
    ResolveNextStyleIndexes(styles);
    ResolveStyleBases(styles);
    FixStyleInheritance(styles, context.DefaultCharAttrs, context.DefaultParAttrs);
    par.MutableText().SetSize(textSize);
    par.SetLength(length);
    reader.Flags &= ~rfStyleSheet;
}

} // namespace

int32_t RtfFindStyleIndex(const TStyleList &styles, int32_t number)
{
    // Searching from the back lets the later of two styles with the same number win.
    for (int32_t i = styles.Count() - 1; i >= 0; --i)
        if (styles[i].FileStyleNumber == number)
            return i;
    return 0;
}

// A miss can be told from a hit here, unlike in RtfFindStyleIndex, where 0 is also a real style.
const TStyle *RtfFindCharStyle(const RtfReader &reader, int32_t number)
{
    const TStyleList &styles = reader.FileStyles;
    for (int32_t i = styles.Count() - 1; i >= 0; --i)
        if (styles[i].FileStyleNumber == number)
            return &styles[i];
    return nullptr;
}

void AddRtfStyleSheetHandlers(RtfHandlerTable &table)
{
    table.Destinations[RtfKeyword("stylesheet")] = ReadStyleSheet;
}
