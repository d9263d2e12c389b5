/*
 * Keeps a running total of decoded picture bytes and, after a draw, has one picture unloaded when
 * that total is above the limit. AfterPictureDrawn asks the installed release, which picks the
 * documents to search; the fallback searches the drawn shape's own document through
 * ReleaseLeastDrawnPicture. The total and the last-drawn pointer are shared by all documents, so
 * code that decodes or drops pixels has to report the change, and a shape has to be forgotten
 * before it is destroyed.
 */
#include "document/shapes/PictureMemory.h"

#include "document/TDoc.h"
#include "document/shapes/PicturePropsReader.h"
#include "document/shapes/TShape.h"
#include "platform/PictureBudget.h"
#include "platform/ServiceSlotListing.h"

#include <algorithm>
#include <array>

namespace {

int64_t decodedBytes = 0;
const TShape *lastDrawn = nullptr;

class OwnDocumentRelease final : public PictureMemoryRelease
{
public:
    bool ReleasePictureMemory(const TShape &drawn) override
    {
        const std::array<TDoc *const, 1> own{drawn.Owner()};
        return drawn.Owner() ? ReleaseLeastDrawnPicture(drawn, own) : false;
    }
} ownDocumentRelease;

ServiceSlot<PictureMemoryRelease> releaseSlot =
    ServiceSlot<PictureMemoryRelease>::Optional("PictureMemoryRelease", ownDocumentRelease);

class NoPicturePropsReader final : public PicturePropsReader
{
public:
    std::optional<TShapeProps> Read(const AnsiString &) override { return std::nullopt; }
} noPicturePropsReader;

ServiceSlot<PicturePropsReader> propsReaderSlot =
    ServiceSlot<PicturePropsReader>::Optional("PicturePropsReader", noPicturePropsReader);

} // namespace

void AddDecodedPictureBytes(int64_t delta)
{
    // Held at 0 or above, because IsPictureMemoryOverLimit compares as unsigned and would take a
    // negative total for a huge one.
    decodedBytes = std::max<int64_t>(decodedBytes + delta, 0);
}

int64_t DecodedPictureBytes()
{
    return decodedBytes;
}

bool IsPictureMemoryOverLimit()
{
    return uint64_t(decodedBytes) > platform::kPictureMemoryLimit;
}

TShape *LastDrawnShape()
{
    // The pointer comes from the non-const shape given to AfterPictureDrawn, so the const can be
    // cast away here.
    return const_cast<TShape *>(lastDrawn);
}

void ForgetLastDrawnShape(const TShape &shape)
{
    if (lastDrawn == &shape)
        lastDrawn = nullptr;
}

bool ReleaseLeastDrawnPicture(const TShape &drawn, std::span<TDoc *const> documents)
{
    // True tells AfterPictureDrawn to leave the drawn picture alone, so it is also the answer when
    // nothing needs releasing.
    if (drawn.Picture().Unloaded() || !IsPictureMemoryOverLimit())
        return true;
    TShape *chosen = nullptr;
    for (TDoc *doc : documents) {
        TShape *candidate = doc ? doc->FindLeastRecentlyUsedPicture(&drawn) : nullptr;
        // The strict comparison keeps the earlier document's candidate when two have equal draw
        // counts.
        if (candidate &&
            (!chosen || candidate->Picture().DrawCount() < chosen->Picture().DrawCount()))
            chosen = candidate;
    }
    // A shape not drawn last time must beat the candidate: drawn 3 times against a candidate's 3,
    // it gets false and loses its own picture; drawn 4 times, it stays and the candidate goes.
    // Drawing the same shape twice running waives the test.
    if (!chosen ||
        (&drawn != lastDrawn && chosen->Picture().DrawCount() >= drawn.Picture().DrawCount()))
        return false;
    chosen->Picture().SetUnloaded(true);
    return true;
}

ServiceSlot<PictureMemoryRelease> &PictureMemoryReleaseSlot()
{
    return releaseSlot;
}
QM_LIST_SLOT(PictureMemoryReleaseSlot)

void AfterPictureDrawn(TShape &drawn)
{
    if (!releaseSlot.Get().ReleasePictureMemory(drawn))
        drawn.Picture().SetUnloaded(true);
    // Noted only after the release, which compares the drawn shape with the one before it; set
    // earlier, the draw count test would never apply.
    lastDrawn = &drawn;
}

ServiceSlot<PicturePropsReader> &PicturePropsReaderSlot()
{
    return propsReaderSlot;
}
QM_LIST_SLOT(PicturePropsReaderSlot)

PicturePropsReader &GetPicturePropsReader()
{
    return propsReaderSlot.Get();
}
