#pragma once
// Loading HTML as a paste does: CF_HTML bytes through the HTML load mode, and the
// paragraphs of the result in a short notation.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/TPar.h"

#include <cstdio>
#include <string>
#include <vector>

// The header the clipboard manager puts before HTML; the offsets count from its start.
inline std::string CfHtml(const std::string &html, const std::string &sourceUrl = {})
{
    const std::string source = sourceUrl.empty() ? "" : "SourceURL:" + sourceUrl + "\r\n";
    const std::string head =
        "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\n" + source;
    char offsets[64];
    std::snprintf(offsets, sizeof offsets, "StartHTML:%010zu\r\nEndHTML:%010zu", head.size(),
                  head.size() + html.size());
    std::string header = head;
    header.replace(header.find("StartHTML:"), std::string(offsets).size(), offsets);
    return header + html;
}

// Each paragraph of the main text in brackets; characters outside ASCII and the
// placeholders of breaks, cell and row ends as <code>.
inline std::string ShowParagraphs(const TDoc &doc)
{
    std::string shown;
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        shown += '[';
        for (int32_t offset = 0; offset < par.Length(); ++offset) {
            const char16_t c = par.CharAt(offset);
            if (offset + 1 == par.Length() && c == 2)
                break; // the paragraph mark
            shown +=
                c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : "<" + std::to_string(c) + ">";
        }
        shown += ']';
    }
    return shown;
}

class HtmlLoadTest : public LoadTest
{
protected:
    HtmlLoadTest() { FontRegistryEnvironment::Ensure(); }

    std::unique_ptr<TDoc> LoadBytes(const std::string &bytes, TDoc *target = nullptr)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(bytes.data()),
                     static_cast<int32_t>(bytes.size()));
        options.Format = kHtmlLoadMode;
        options.PasteTarget = target;
        lastLoad = LoadDocument(*doc, options);
        return doc;
    }
    // The HTML inside a body, as browsers offer it.
    std::unique_ptr<TDoc> LoadBody(const std::string &body, const std::string &head = {})
    {
        return LoadBytes(CfHtml("<html><head>" + head + "</head><body>" + body + "</body></html>"));
    }
    static TCharAttrs FormatAt(TDoc &doc, int32_t par, int32_t offset)
    {
        TCharAttrs attrs{};
        doc.ParagraphAt(par)->GetCharFormatAt(offset + 1, attrs);
        return attrs;
    }
};
