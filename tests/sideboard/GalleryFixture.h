#pragma once
// A list gallery of its own (with its own defaults) over the built-in resource, with the
// fonts, the document host and the RTF writer a gallery needs.
#include "editing/DocumentEditingAnswers.h"
#include "files/WriterRegistry.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/settings/OptionRecords.h"
#include "sideboard/lists/TListGallery.h"
#include "support/HeadlessDocumentHost.h"
#include "tests/files/FontRegistryEnvironment.h"

#include <gtest/gtest.h>

class GalleryFixture : public ::testing::Test
{
protected:
    GalleryFixture()
    {
        FontRegistryEnvironment::Ensure();
        RegisterRtfWriter();
    }
    ~GalleryFixture() override { RegisterWriter(weRtf, nullptr); }

    HeadlessDocumentHost host;
    // Picture bullets are copied between documents by the editing answers.
    DocumentEditingAnswers editing;
    ScopedDocumentEditing installedEditing{editing};
    TGeneralOptions options;
    TListGallery gallery{options};
};
