#pragma once
// "qmrtool render DOC PAGE... -o DIR [--zoom Z]": opens DOC with the real loading driver,
// lays it out with the services the program installs and paints the pages numbered PAGE
// (from 1) at zoom Z percent into DIR/page-N.png as for printing, header and footer fields
// updated.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/fields/FieldRoutines.h"
#include "files/DocumentLoader.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

struct RenderRequest
{
    std::string Document;
    std::vector<int32_t> Pages; // from 1
    std::string Folder;
    int32_t Zoom = 100;
};

// The arguments after "render"; false when they do not make a request.
inline bool ParseRenderArguments(int argc, char **argv, RenderRequest &request)
{
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "-o" || arg == "--zoom") && i + 1 < argc) {
            if (arg == "-o")
                request.Folder = argv[++i];
            else
                request.Zoom = std::atoi(argv[++i]);
        } else if (request.Document.empty()) {
            request.Document = arg;
        } else {
            const int32_t page = std::atoi(argv[i]);
            if (page < 1)
                return false;
            request.Pages.push_back(page);
        }
    }
    return !request.Document.empty() && !request.Pages.empty() && !request.Folder.empty() &&
           request.Zoom >= 10 && request.Zoom <= 500;
}

inline bool OpenForRendering(TDoc &doc, const std::string &file)
{
    TDocOpeningOptions opening;
    opening.FileName = platform::Utf8ToWide(file);
    opening.Format = dfDetect;
    return static_cast<bool>(LoadDocument(doc, opening));
}

inline int RenderCommand(const RenderRequest &request)
{
    HeadlessDocumentServices services;
    int result = 0;
    {
        std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
        if (!OpenForRendering(*doc, request.Document)) {
            std::fprintf(stderr, "qmrtool: cannot load %s\n", request.Document.c_str());
            result = 1;
        } else {
            doc->SetZoom(request.Zoom);
            // As before printing: laid out whole, header and footer fields take the final
            // page count.
            PaginateAll(*doc);
            GetFieldRoutines().UpdateFieldsBeforeOutput(*doc);
            QDir().mkpath(QString::fromStdString(request.Folder));
            // Painted as for printing: no tinted margins, headers and footers not dimmed.
            const StateFlagScope output(*doc, {sfOutsideWindow});
            for (int32_t page : request.Pages) {
                QImage image;
                const std::string out = request.Folder + "/page-" + std::to_string(page) + ".png";
                if (!PaintPageImage(*doc, page - 1, image)) {
                    std::fprintf(stderr, "qmrtool: %s has no page %d\n", request.Document.c_str(),
                                 int(page));
                    result = 1;
                } else if (!image.save(QString::fromStdString(out), "PNG")) {
                    std::fprintf(stderr, "qmrtool: cannot write %s\n", out.c_str());
                    result = 1;
                }
            }
        }
    }
    return result;
}
