#pragma once
// What the pagination benchmarks share: the application, the service bitmap, the font
// registry and the default formats, before the services that lay documents out; and the
// timed loop that paginates a document from scratch.
#include "document/TDoc.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/Pagination.h"
#include "support/HeadlessApplication.h"
#include "support/HeadlessDocumentHost.h"
#include "support/HeadlessDocumentServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace pagination_timing {

struct Environment
{
    Environment()
    {
        EnsureHeadlessApplication();
        CreateServiceBitmap();
        if (!FontManagerExists()) {
            CreateFontManager(ServiceBitmap().DC());
            std::atexit(DestroyFontManager); // before the bitmap it measures in goes
        }
        InitDefaultCharFormats(1033, FontManager().DefaultFont());
    }
};

struct Setup
{
    Environment environment;
    HeadlessDocumentHost host;
    HeadlessDocumentServices services;
};

// Sets the program up once (fonts and pools outlive the benchmarks), then paginates the
// document from scratch in every round.
template <class MakeDocument> void PaginateFromScratch(benchmark::State &state, MakeDocument make)
{
    static Setup &setup = *new Setup;
    (void)setup;
    auto doc = make();
    for (auto _ : state) {
        ClearPages(*doc);
        PaginateAll(*doc);
    }
    state.counters["pages"] = double(PageCount(*doc));
}

} // namespace pagination_timing
