// The flash of a typed character on a test clock: the growth of its frames, their
// timing, and the end of one flash before the next begins.
#include "TextOpsFixture.h"

#include "document/view/DocumentViewMarks.h"
#include "editing/text/TypingFlash.h"
#include "tests/support/ManualClock.h"

#include <string>
#include <vector>

namespace {

// Places every flash and writes down what the flash asked to be shown.
class RecordedFlashPainter : public FlashPainter
{
public:
    bool PlaceFlash(TDoc &, TFlash &flash) override
    {
        flash.Format[caSize] = size;
        return true;
    }
    void DrawFrame(TDoc &doc, const TFlash &, const TFlashEffect &effect) override
    {
        events.push_back(std::to_string(doc.SerialNumber()) + " frame " +
                         std::to_string(effect.FrameSize));
    }
    void RepaintFlashArea(TDoc &doc, const TFlash &) override
    {
        events.push_back(std::to_string(doc.SerialNumber()) + " end");
    }

    int32_t size = 24;
    std::vector<std::string> events;

private:
    ScopedService<FlashPainter> installed_{FlashPainterSlot(), *this};
};

class TypingFlashTest : public TextOpsTest
{
protected:
    ~TypingFlashTest() override { DocumentUnitCleanup(); }

    // A document with a window and one paragraph of text.
    TDoc &NewDoc(const std::string &text)
    {
        docs.push_back(NewDocumentWithWindow());
        AppendNotation(*docs.back()->ParagraphAt(0), text + "{23=2}");
        return *docs.back();
    }

    std::vector<std::unique_ptr<TDoc>> docs;

    // A character typed at the start of paragraph 0, placed for the frames.
    static void Typed(TDoc &doc, char16_t ch)
    {
        ArmFlash(doc, ch);
        NoteFlashPosition(doc, {0, 0});
        PlaceTypedFlash(doc);
    }
    std::string Frame(const TDoc &doc, int32_t size, int32_t state) const
    {
        return std::to_string(doc.SerialNumber()) + " frame " +
               std::to_string(FlashFrameSize(size, state));
    }

    ManualClock clock;
    RecordedFlashPainter painter;
};

TEST_F(TypingFlashTest, FramesGrowByTheFormula)
{
    struct Case
    {
        int32_t size, state, expected;
    };
    const std::vector<Case> cases = {
        {24, 3, 24 + 11 * 20},   // 12 pt: steps of 20 half-points
        {24, 13, 24 + 20},       // the last frame, one step above its size
        {400, 3, 400 + 11 * 36}, // 200 pt: size / 11
        {2, 3, 2 + 11 * 10},     // 1 pt: five times the size
        {2, 14, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FlashFrameSize(c.size, c.state), c.expected) << c.size << " in " << c.state;
}

TEST_F(TypingFlashTest, FramesFollowEvery25MsAndTheFlashEnds)
{
    TDoc &doc = NewDoc("x");
    Typed(doc, u'x');
    ASSERT_EQ(ViewMarksOf(doc).Flash.State, fsRecorded);
    PaintFlashFrame(doc);
    std::vector<std::string> expected = {Frame(doc, 24, 3)};
    for (int32_t state = 4; state < fsEnding; ++state) {
        clock.Advance(kFlashFrameMs - 1);
        PaintFlashFrame(doc);
        EXPECT_EQ(painter.events.size(), expected.size()) << "24 ms: no frame in " << state;
        clock.Advance(1);
        PaintFlashFrame(doc);
        expected.push_back(Frame(doc, 24, state));
    }
    clock.Advance(kFlashFrameMs);
    PaintFlashFrame(doc);
    expected.push_back(std::to_string(doc.SerialNumber()) + " end");
    EXPECT_EQ(painter.events, expected);
    EXPECT_EQ(ViewMarksOf(doc).Flash.State, fsIdle);
    EXPECT_EQ(FlashEffectObject()->Serial, 0) << "no document flashes";
}

TEST_F(TypingFlashTest, TheFirstFlashEndsBeforeTheNextStarts)
{
    TDoc &a = NewDoc("ab");
    TDoc &b = NewDoc("c");
    const std::string endA = std::to_string(a.SerialNumber()) + " end";

    // Two quick characters in one document.
    Typed(a, u'a');
    PaintFlashFrame(a);
    clock.Advance(kFlashFrameMs);
    PaintFlashFrame(a);
    ArmFlash(a, u'b');
    EXPECT_EQ(painter.events.back(), endA);
    EXPECT_EQ(ViewMarksOf(a).Flash.State, fsArmed);
    NoteFlashPosition(a, {0, 1});
    PlaceTypedFlash(a);
    PaintFlashFrame(a);
    EXPECT_EQ(painter.events.back(), Frame(a, 24, 3));

    // A flash starting in another document ends this one first.
    painter.events.clear();
    Typed(b, u'c');
    PaintFlashFrame(b);
    EXPECT_EQ(painter.events, (std::vector<std::string>{endA, Frame(b, 24, 3)}));
    EXPECT_EQ(FlashEffectObject()->Serial, b.SerialNumber());
}

TEST_F(TypingFlashTest, SpacesAndUnplacedCharactersDoNotFlash)
{
    TDoc &doc = NewDoc("x");
    for (char16_t space : {u' ', char16_t(0x00A0), char16_t(0x3000)}) {
        ArmFlash(doc, space);
        EXPECT_EQ(ViewMarksOf(doc).Flash.State, fsIdle) << int(space);
    }
    ArmFlash(doc, u'x');
    PlaceTypedFlash(doc); // no position noted: the keystroke forgets it
    EXPECT_EQ(ViewMarksOf(doc).Flash.State, fsIdle);
    EndFlash(doc); // nothing to end before frames
    EXPECT_TRUE(painter.events.empty());
    DocumentUnitCleanup();
    EXPECT_EQ(FlashEffectObject(), nullptr);
}

} // namespace
