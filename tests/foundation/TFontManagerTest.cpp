/*
 * Tests the font registry and what is built on it: shared fonts, widths and line metrics, kerning
 * pairs, code points, the font list and the cache of installed faces. A typical test gets a face
 * handle from GetFont or FindFont, puts it into an attribute array with Format and passes that
 * with a height to Select, which yields a TSharedFont from the manager's cache. The registry keeps
 * its entries for the manager's life, while shared fonts can be dropped by a trim or a Refresh.
 * Many expected numbers rest on the font families installed on the test machine.
 */
#include "foundation/fonts/TFontManager.h"

#include "ScratchFolders.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/fonts/FontCodePoints.h"
#include "foundation/fonts/InstalledFaceCache.h"
#include "platform/DeviceContext.h"
#include "platform/StringCompare.h"
#include "platform/fonts/FontFaces.h"
#include "platform/fonts/FontHandle.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Attrs = std::array<int32_t, kFontKeyAttrCount>;

constexpr int kUnderline = 6;
constexpr int kColor = 15;
// A face value that ValidateFontName accepts together with an empty name and leaves unchanged.
constexpr int32_t kMixed = INT32_MIN;

class FontManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before fonts can be used.
        EnsureGuiApp();
        image_ = std::make_unique<QImage>(64, 64, QImage::Format_RGB32);
        dc_ = std::make_unique<platform::DeviceContext>(*image_);
        manager_ = std::make_unique<TFontManager>(*dc_);
    }

    void TearDown() override { messageBox_.reset(); }

    Attrs Format(ObjectHandle face) const
    {
        // Attributes not set here stay zero, so bold is off; scale 100 is the natural width.
        Attrs attrs{};
        attrs[kFontAttrFace] = face;
        attrs[kFontAttrSize] = 24;
        attrs[kFontAttrScale] = 100;
        return attrs;
    }

    TSharedFont &Select(const Attrs &attrs, int32_t height)
    {
        // Passing dc_ also selects the font into it, which the tests read back through
        // SelectedFont.
        return manager_->SelectSharedFont(attrs, height, true, dc_.get());
    }

    // Message boxes answer with answer and are counted.
    void AnswerBoxesWith(int32_t answer)
    {
        // emplace destroys an earlier handler before making the new one, so a test can change the
        // answer midway.
        messageBox_.emplace([this, answer](TMessageBoxModel &model) {
            shownTexts_.push_back(model.Text());
            return std::optional<int32_t>(answer);
        });
    }

    // Members are destroyed from the last to the first: the manager goes before the context it was
    // given, and the context before the image it draws on.
    std::unique_ptr<QImage> image_;
    std::unique_ptr<platform::DeviceContext> dc_;
    std::unique_ptr<TFontManager> manager_;
    std::vector<AnsiString> shownTexts_;
    std::optional<AnsweringMessageBox> messageBox_;
};

TEST_F(FontManagerTest, FormatsDifferingOnlyInDrawnAttributesShareOneFont)
{
    const Attrs plain = Format(manager_->ArialFont());
    TSharedFont &first = Select(plain, -16);
    Attrs decorated = plain;
    decorated[kUnderline] = 1;
    decorated[kColor] = 0xFF;
    decorated[kFontAttrSize] = 48; // the height decides, not the size
    EXPECT_EQ(&Select(decorated, -16), &first);
    EXPECT_EQ(manager_->SharedFontCount(), 1u);
    // Both selections count as uses of the one font.
    EXPECT_EQ(first.UseCount(), 2);
    EXPECT_EQ(dc_->SelectedFont(), first.Handle());

    Attrs bold = plain;
    bold[kFontAttrBold] = 1;
    EXPECT_NE(&Select(bold, -16), &first);
    EXPECT_NE(&Select(plain, -17), &first);
    EXPECT_EQ(&Select(plain, -16), &first);
    EXPECT_EQ(manager_->CurrentFont(), &first);
    EXPECT_EQ(manager_->SharedFontCount(), 3u);
}

TEST_F(FontManagerTest, ScaledFormatGetsItsOwnNarrowedFont)
{
    const Attrs plain = Format(manager_->ArialFont());
    TSharedFont &natural = Select(plain, -160);
    // Scales 1 and 0 leave next to no width; the font must still ask for at least 1 and come out
    // narrower than the natural one.
    for (int32_t scale : {50, 1, 0}) {
        Attrs scaled = plain;
        scaled[kFontAttrScale] = scale;
        TSharedFont &font = Select(scaled, -160);
        ASSERT_NE(&font, &natural);
        ASSERT_NE(font.Handle(), nullptr);
        EXPECT_GE(font.Handle()->Description().width, 1) << scale;
        EXPECT_LT(font.GetCharWidth(u'M'), natural.Handle()->CharWidth(u'M')) << scale;
    }
    Attrs half = plain;
    half[kFontAttrScale] = 50;
    // Widths are whole numbers, so half of one may be slightly off through rounding.
    EXPECT_NEAR(Select(half, -160).GetCharWidth(u'M'), Select(plain, -160).GetCharWidth(u'M') / 2,
                2);
}

TEST_F(FontManagerTest, SpacesFollowTheEm)
{
    struct Case
    {
        int32_t height;
        int32_t em, en, quarter;
    };
    // A negative height gives the em directly. At 15 the en is 7.5 and the quarter 3.75, which
    // round to 8 and 4.
    for (const Case c : {Case{-16, 16, 8, 4}, Case{-256, 256, 128, 64}, Case{-15, 15, 8, 4}}) {
        TSharedFont &font = Select(Format(manager_->DefaultFont()), c.height);
        EXPECT_EQ(font.GetCharWidth(0x2003), c.em) << c.height;
        EXPECT_EQ(font.GetCharWidth(0x2002), c.en) << c.height;
        EXPECT_EQ(font.GetCharWidth(0x2005), c.quarter) << c.height;
    }
}

TEST_F(FontManagerTest, WidthsAreTheFontsAdvancesAndAreRemembered)
{
    // At height -2048 one font unit is one pixel, so the advances appear unscaled.
    TSharedFont &font = Select(Format(manager_->ArialFont()), -2048);
    // Liberation Sans advances in font units (2048 to the em).
    EXPECT_EQ(font.GetCharWidth(u'i'), 455);
    EXPECT_EQ(font.GetCharWidth(u'W'), 1933);
    EXPECT_EQ(font.GetCharWidth(u'\u00e9'), 1139);
    EXPECT_EQ(font.GetCharWidth(u'\u0416'), font.Handle()->CharWidth(u'\u0416'));
    EXPECT_EQ(font.GetCharWidth(u'\u20ac'), 1139);
    // Asked again after other characters, a width must come back unchanged.
    EXPECT_EQ(font.GetCharWidth(u'\u0416'), font.Handle()->CharWidth(u'\u0416'));
    EXPECT_EQ(font.GetCharWidth(u'W'), 1933);
}

// A format naming no face, as text of a file without a font table has, is measured in
// the default font the writers save it in.
TEST_F(FontManagerTest, AFormatWithoutAFaceIsInTheDefaultFont)
{
    const std::u16string_view text = u"Wide words";
    auto widthOf = [&](ObjectHandle face) {
        TSharedFont &font = Select(Format(face), -2048);
        int32_t width = 0;
        for (char16_t unit : text)
            width += font.GetCharWidth(unit);
        return width;
    };
    EXPECT_EQ(widthOf(kNoHandle), widthOf(manager_->DefaultFont()));
    // The default font measures differently from Arial, which shows that a missing face does not
    // fall back to Arial.
    EXPECT_NE(widthOf(kNoHandle), widthOf(manager_->ArialFont()));
}

TEST_F(FontManagerTest, AscentAndDescentShareOutTheLineGap)
{
    // hhea ascender, descender and line gap of the stand-in families at 2048 units per em:
    // ascent = ascender + gap / 2, descent = the rest of the gap - descender.
    struct Case
    {
        const char16_t *face;
        // For Arial the gap of 67 splits into 33 above and 34 below, giving ascent 1887, descent
        // 468 and a line height of 2355.
        int32_t ascent, descent;
    } cases[] = {
        {u"Arial", 1854 + 33, 34 + 434},           // gap 67: the odd unit goes below
        {u"Times New Roman", 1825 + 43, 44 + 443}, // gap 87
        {u"Calibri", 1536 + 226, 226 + 512},       // gap 452
        {u"DejaVu Sans", 1901, 483},               // no gap
    };
    for (const Case &c : cases) {
        TSharedFont &font = Select(Format(manager_->GetFont(c.face, 1)), -2048);
        const auto face = std::u16string(c.face);
        EXPECT_EQ(font.Metrics().ascent, c.ascent) << std::string(face.begin(), face.end());
        EXPECT_EQ(font.Descent(), c.descent);
        EXPECT_EQ(font.LineHeight(), c.ascent + c.descent);
        // AscentShift is how far the ascent with its half of the gap lies from the one the
        // platform font reports.
        EXPECT_EQ(font.AscentShift(), c.ascent - font.Handle()->Metrics().ascent);
    }
}

TEST_F(FontManagerTest, ScriptSuffixesFindTheBaseFace)
{
    const ObjectHandle arial = manager_->ArialFont();
    for (const char16_t *name :
         {u"Arial CE", u"Arial Cyr", u"arial greek", u"Arial TUR", u"Arial Baltic"})
        EXPECT_EQ(manager_->GetFont(name, 0), arial);
    TSharedFont &font = Select(Format(manager_->GetFont(u"Arial CE", 0)), -16);
    EXPECT_EQ(font.Handle()->Family(), platform::SubstituteFamily(u"Arial"));

    // None of these is an installed face plus a script suffix: Narrow is no script, ArialCE has no
    // space, in Arial CE Bold the suffix is not last, and Nofont has no installed base. Each gets
    // an entry of its own, found again on the next call.
    for (const char16_t *name : {u"Arial Narrow", u"ArialCE", u"Arial CE Bold", u"Nofont CE"}) {
        const ObjectHandle other = manager_->GetFont(name, 0);
        EXPECT_NE(other, arial);
        EXPECT_FALSE(manager_->Font(other)->installed);
        EXPECT_FALSE(manager_->Font(other)->usable);
        EXPECT_EQ(manager_->GetFont(name, 0), other);
    }
}

TEST_F(FontManagerTest, RegistryOnlyGrowsAndKeepsHandlesAcrossRefresh)
{
    const ObjectHandle symbol = manager_->GetFont(u"Private Symbols", 2);
    const TRegFont *entry = manager_->Font(symbol);
    EXPECT_TRUE(entry->symbol);
    EXPECT_EQ(entry->charSet, 2);
    // Names longer than kMaxFaceNameLength are cut, so 40 letters register under the shortened
    // name.
    const ObjectHandle longName = manager_->GetFont(std::u16string(40, u'x'), 1);
    EXPECT_EQ(manager_->FindFont(std::u16string(kMaxFaceNameLength, u'x')), longName);

    const ObjectHandle times = manager_->DefaultFont();
    // A shared font and a code point list are made first so that Refresh has something to drop.
    Select(Format(times), -16);
    manager_->CodePoints(times);
    bool refreshed = false;
    manager_->afterRefresh = [&refreshed] { refreshed = true; };
    manager_->Refresh();
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(manager_->SharedFontCount(), 0u);
    EXPECT_EQ(manager_->CurrentFont(), nullptr);
    EXPECT_EQ(dc_->SelectedFont(), nullptr);
    // The entry keeps its address as well as its handle, so pointers from Font outlive a Refresh;
    // references to shared fonts do not, as that cache is emptied.
    EXPECT_EQ(manager_->Font(symbol), entry);
    EXPECT_FALSE(manager_->Font(times)->codePoints.has_value());
    EXPECT_TRUE(manager_->Font(times)->installed);
    EXPECT_EQ(manager_->GetFont(u"Times New Roman", 1), times);
}

TEST_F(FontManagerTest, SymbolFontsAreEnumeratedWithTheirCharacterSet)
{
    for (ObjectHandle face : {manager_->SymbolFont(), manager_->WingdingsFont()}) {
        const TRegFont *symbol = manager_->Font(face);
        EXPECT_TRUE(symbol->installed);
        EXPECT_TRUE(symbol->symbol);
        EXPECT_EQ(symbol->charSet, platform::kSymbolCharSet);
    }
    const TRegFont *mono = manager_->Font(manager_->FindFont(u"Liberation Mono"));
    ASSERT_NE(mono, nullptr);
    EXPECT_FALSE(mono->symbol);
    // The low two bits hold the pitch.
    EXPECT_EQ(mono->pitchAndFamily & 0x03, platform::kFixedPitch);
}

// A face is a symbol font by its character set, or as a classic symbol face, installed
// or not and whatever character set a document gives it.
TEST_F(FontManagerTest, SymbolFontsAreKnownWhateverTheDocumentSays)
{
    for (const char16_t *name : {u"Monotype Sorts", u"Wingdings 2", u"ZapfDingbats", u"Webdings"})
        EXPECT_TRUE(manager_->IsSymbolFont(manager_->GetFont(name, platform::kDefaultCharSet)));
    // Character set 2 marks an unknown face as a symbol font; with 0 it is a text font.
    EXPECT_TRUE(manager_->IsSymbolFont(manager_->GetFont(u"QM Absent Signs", 2)));
    EXPECT_FALSE(manager_->IsSymbolFont(manager_->GetFont(u"QM Absent Text", 0)));
    EXPECT_FALSE(manager_->IsSymbolFont(manager_->ArialFont()));
    EXPECT_FALSE(manager_->IsSymbolFont(kNoHandle));
}

// A face that is not installed keeps the pitch and family the first file that gives
// them says, and is drawn by a stand-in of that class; an installed face keeps its own.
TEST_F(FontManagerTest, MissingFaceKeepsThePitchAndFamilyOfTheFile)
{
    constexpr int32_t kFixedModern = platform::kFixedPitch | platform::kFamilyModern;
    const ObjectHandle courier = manager_->GetFont(u"QM Absent Courier", 0, kFixedModern);
    // The second call gives another family, but the first one stands.
    EXPECT_EQ(manager_->GetFont(u"QM Absent Courier", 0, platform::kFamilySwiss), courier);
    EXPECT_EQ(manager_->Font(courier)->pitchAndFamily, kFixedModern);
    const platform::FontHandle *drawn = Select(Format(courier), -16).Handle();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Family(), u"Liberation Mono");
    EXPECT_EQ(drawn->CharWidth('i'), drawn->CharWidth('W'));

    // Registered with no pitch or family, the entry stays open for the first call that supplies
    // them.
    const ObjectHandle plain = manager_->GetFont(u"QM Absent Book", 0);
    manager_->GetFont(u"QM Absent Book", 0, platform::kFamilyRoman);
    EXPECT_EQ(manager_->Font(plain)->pitchAndFamily, platform::kFamilyRoman);

    const ObjectHandle sans = manager_->FindFont(u"Liberation Sans");
    const int32_t own = manager_->Font(sans)->pitchAndFamily;
    manager_->GetFont(u"Liberation Sans", 0, kFixedModern);
    EXPECT_EQ(manager_->Font(sans)->pitchAndFamily, own);
}

TEST_F(FontManagerTest, CacheTrimsToTheMostUsedKeepingTheCurrentFont)
{
    const Attrs attrs = Format(manager_->ArialFont());
    // Heights -1 .. -130, each used as often as its height, so -1 and -2 are used least.
    for (int32_t height = 1; height <= 130; ++height) {
        // Only the first of these selections makes a font; the others raise its use count, to 130
        // for height -130.
        for (int32_t use = 0; use < height; ++use)
            manager_->SelectSharedFont(attrs, -height, false, nullptr);
    }
    EXPECT_EQ(manager_->SharedFontCount(), 130u);
    // At the trim, -1 and -2 have two uses each and the others at least three. The cache keeps the
    // 128 most used and, beyond them, the current font -1, so only -2 is freed and 129 remain.
    TSharedFont &current = manager_->SelectSharedFont(attrs, -1, false, nullptr);
    manager_->TrimSharedFontCache();
    EXPECT_EQ(manager_->SharedFontCount(), 129u);
    EXPECT_EQ(manager_->CurrentFont(), &current);
    EXPECT_EQ(&manager_->SelectSharedFont(attrs, -1, false, nullptr), &current);
    const size_t before = manager_->SharedFontCount();
    // With another font current, -1 is no longer kept beyond the limit, so the next trim can get
    // down to 128.
    manager_->SelectSharedFont(attrs, -130, false, nullptr);
    EXPECT_EQ(manager_->SharedFontCount(), before);
    manager_->TrimSharedFontCache();
    EXPECT_EQ(manager_->SharedFontCount(), 128u);
    manager_->SelectSharedFont(attrs, -2, false, nullptr); // freed: made again
    EXPECT_EQ(manager_->SharedFontCount(), 129u);
}

TEST_F(FontManagerTest, KerningPairsOfTheSelectedFont)
{
    const Attrs attrs = Format(manager_->ArialFont());
    // Select puts the font into the context handed to GetKerningPairs, so the context and the
    // attributes name the same font.
    Select(attrs, -2048);
    TKerningPairs &pairs = manager_->GetKerningPairs(attrs, -2048, *dc_);
    EXPECT_GT(pairs.Count(), 100);
    EXPECT_LT(pairs.GetKerning(u'A', u'V'), 0);
    EXPECT_LT(pairs.GetKerning(u'T', u'o'), 0);
    EXPECT_EQ(pairs.GetKerning(u'V', u'V'), 0);
    EXPECT_EQ(pairs.GetKerning(0xFFFF, 0xFFFF), 0);
    EXPECT_EQ(&manager_->GetKerningPairs(attrs, -2048, *dc_), &pairs);

    const Attrs mono = Format(manager_->FindFont(u"Liberation Mono"));
    Select(mono, -2048);
    TKerningPairs &none = manager_->GetKerningPairs(mono, -2048, *dc_);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.GetKerning(u'A', u'V'), 0);
    // Liberation Mono is still selected here, yet Arial's pairs come back: the attributes and
    // height find them, not the context.
    EXPECT_EQ(&manager_->GetKerningPairs(attrs, -2048, *dc_), &pairs);
}

TEST_F(FontManagerTest, FontListPutsFavouritesFirst)
{
    // The uninstalled favourite is skipped, so the order becomes Times New Roman, Arial, then the
    // rest.
    manager_->favourites = {u"Times New Roman", u"Not Installed", u"Arial"};
    const auto list = manager_->FillFontList();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].name, u"Times New Roman");
    EXPECT_EQ(list[0].font, manager_->DefaultFont());
    EXPECT_EQ(list[1].name, u"Arial");
    for (size_t i = 2; i < list.size(); ++i) {
        EXPECT_NE(list[i].name, u"Arial");
        EXPECT_TRUE(manager_->Font(list[i].font)->installed);
        // The entry at 1 is a favourite, so sorting is compared from 3 against 2 onward. Strictly
        // less also rules out names listed twice.
        if (i > 2) {
            EXPECT_LT(platform::CompareIgnoreCase(list[i - 1].name, list[i].name), 0);
        }
    }
    manager_->favouritesOnly = true;
    EXPECT_EQ(manager_->FillFontList().size(), 2u);
}

TEST_F(FontManagerTest, ValidateFontNameAsksForMissingFaces)
{
    AnswerBoxesWith(mrNo);
    int32_t font = manager_->ArialFont();
    int focused = 0;
    const auto focus = [&focused] { ++focused; };
    // Answering no leaves font as it was, registers nothing and calls focus once.
    EXPECT_FALSE(manager_->ValidateFontName(font, u"Missing Face", focus));
    EXPECT_EQ(font, manager_->ArialFont());
    EXPECT_EQ(manager_->FindFont(u"Missing Face"), kNoHandle);
    EXPECT_EQ(focused, 1);
    ASSERT_EQ(shownTexts_.size(), 1u);
    EXPECT_NE(shownTexts_[0].find("\"Missing Face\" font is unavailable"), std::string::npos);

    AnswerBoxesWith(mrYes);
    EXPECT_TRUE(manager_->ValidateFontName(font, u"Missing Face", focus));
    EXPECT_EQ(font, manager_->FindFont(u"Missing Face"));

    shownTexts_.clear();
    EXPECT_TRUE(manager_->ValidateFontName(font, u"times new roman", focus));
    EXPECT_EQ(font, manager_->DefaultFont());
    EXPECT_TRUE(shownTexts_.empty());

    // The box would still answer yes, but an empty name is refused anyway after one message.
    EXPECT_FALSE(manager_->ValidateFontName(font, u"", focus));
    EXPECT_EQ(shownTexts_.size(), 1u);
    int32_t mixed = kMixed;
    // With the mixed value an empty name is accepted, and the null focus is not needed on this
    // path.
    EXPECT_TRUE(manager_->ValidateFontName(mixed, u"", nullptr));
    EXPECT_EQ(mixed, kMixed);
}

TEST_F(FontManagerTest, CoverageOfFacesFromTheirCmap)
{
    EXPECT_TRUE(manager_->FontHasChar(u"DejaVu Sans", 0x0416));
    EXPECT_TRUE(manager_->FontHasChar(u"Arial", 0x20AC));
    EXPECT_FALSE(manager_->FontHasChar(u"Arial", 0x4E00));
    EXPECT_FALSE(manager_->FontHasChar(u"Arial", 0x85)); // 128-159 are never listed
    EXPECT_TRUE(manager_->FontHasChar(u"Symbol", u'a'));

    // Wingdings keeps its glyphs at U+F020-U+F0FF.
    const auto &symbol = manager_->CodePoints(manager_->WingdingsFont());
    ASSERT_FALSE(symbol.empty());
    // Codes are given without the U+F000 offset: U+F020 is listed as 0x20 and U+F0FE as 0xFE.
    EXPECT_EQ(symbol.front(), 0x20u);
    EXPECT_EQ(symbol.back(), 0xFEu);
    EXPECT_EQ(&manager_->CodePoints(manager_->WingdingsFont()), &symbol);
    EXPECT_TRUE(manager_->CodePoints(kNoHandle).empty());
}

TEST_F(FontManagerTest, CodePointsOfTheFontSelectedInTheContext)
{
    Select(Format(manager_->WingdingsFont()), -16);
    std::vector<uint32_t> codes;
    bool found = false;
    GetFontCodePoints(*dc_, codes, found);
    EXPECT_TRUE(found);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), 0x20u);
    EXPECT_EQ(codes.back(), 0xFEu);

    dc_->SelectFont(nullptr);
    GetFontCodePoints(*dc_, codes, found);
    EXPECT_FALSE(found);
    // With no font selected, the Wingdings codes are replaced by a default list of 192.
    EXPECT_EQ(codes.size(), 96u + 96u);
}

// Portable mode: the font files beside the program are usable while the manager lives.
class PrivateFontsTest : public ScratchFolders
{
};

TEST_F(PrivateFontsTest, FontsBesideAPortableProgramAreUsableWhileTheManagerLives)
{
    EnsureGuiApp();
    const std::string program = Make("stick/Quillmar") + "/";
    Make("stick/Quillmar/Fonts/more");
    // The font lies one folder down with its extension in capitals, so the search has to go into
    // subfolders and ignore case; the text file beside it must not disturb that.
    std::filesystem::copy_file("/usr/share/wine/fonts/tahoma.ttf",
                               program + "Fonts/more/Private.TTF");
    WriteFile(program + "Fonts/readme.txt", "not a font");
    PlaceProgram(program, true);
    // If Tahoma were installed on the machine, the test would show nothing.
    ASSERT_FALSE(platform::IsFaceInstalled(u"Tahoma"));
    QImage image(8, 8, QImage::Format_RGB32);
    platform::DeviceContext dc(image);
    {
        // The inner block ends the manager's life, and with it the private fonts have to be
        // withdrawn.
        TFontManager manager(dc);
        const TRegFont *tahoma = manager.Font(manager.FindFont(u"Tahoma"));
        ASSERT_NE(tahoma, nullptr);
        EXPECT_TRUE(tahoma->installed);
    }
    EXPECT_FALSE(platform::IsFaceInstalled(u"Tahoma"));
}

// The facts of the installed faces, kept in the user's cache folder between runs.
class InstalledFaceFactsTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        const char *saved = std::getenv("XDG_CACHE_HOME");
        // The value is copied because setenv may invalidate the pointer from getenv; nullopt keeps
        // an unset variable apart from an empty one.
        savedCache_ = saved ? std::optional<std::string>(saved) : std::nullopt;
        setenv("XDG_CACHE_HOME", Make("cache").c_str(), 1);
        EnsureGuiApp();
    }
    void TearDown() override
    {
        if (savedCache_)
            setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        ScratchFolders::TearDown();
    }

    using Facts = std::tuple<WideString, int32_t, int32_t, bool>;

    // What a new manager registers of every installed face.
    static std::vector<Facts> RegisteredFacts()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        platform::DeviceContext dc(image);
        // A new manager for each call acts like a program start. FillFontList gives a repeatable
        // order, so two results can be compared whole.
        TFontManager manager(dc);
        std::vector<Facts> facts;
        for (const TFontListEntry &entry : manager.FillFontList()) {
            const TRegFont &font = *manager.Font(entry.font);
            facts.emplace_back(font.name, font.charSet, font.pitchAndFamily, font.symbol);
        }
        return facts;
    }

    std::optional<std::string> savedCache_;
};

TEST_F(InstalledFaceFactsTest, AStartWithTheCacheRegistersWhatTheFontsSay)
{
    // The first start finds the cache folder empty, takes the facts from the fonts themselves and
    // leaves the cache file that is read back below.
    const std::vector<Facts> read = RegisteredFacts();
    const WideString cacheFile = InstalledFaceCacheFile();
    EXPECT_EQ(U(cacheFile), root_ + "/cache/Quillmar/font-faces");
    auto cache = ReadInstalledFaceCache(cacheFile);
    ASSERT_TRUE(cache.has_value());
    EXPECT_EQ(RegisteredFacts(), read);
    // Two empty lists would be equal too, so some faces must have been found.
    ASSERT_GT(read.size(), 4u);
    // The facts do come from the cache: a changed one is believed while the font files
    // stay the same.
    auto mono = std::find_if(cache->faces.begin(), cache->faces.end(),
                             [](const auto &face) { return face.name == u"Liberation Mono"; });
    ASSERT_NE(mono, cache->faces.end());
    // The altered value can reach the next manager only through the cache file, so finding it
    // there shows where the facts came from.
    mono->pitchAndFamily = platform::kFixedPitch | platform::kFamilyDecorative;
    ASSERT_TRUE(WriteInstalledFaceCache(cacheFile, *cache));
    const std::vector<Facts> changed = RegisteredFacts();
    const auto changedMono = std::find_if(changed.begin(), changed.end(), [](const Facts &f) {
        return std::get<0>(f) == u"Liberation Mono";
    });
    ASSERT_NE(changedMono, changed.end());
    EXPECT_EQ(std::get<2>(*changedMono), platform::kFixedPitch | platform::kFamilyDecorative);
}

} // namespace
