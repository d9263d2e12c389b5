#pragma once
// The document map's heading items kept for each open document, made empty on first use
// and replaced as a whole when the document's headings changed.
#include <memory>

class TDoc;
class TDocMapItems;

TDocMapItems &DocMapItemsOf(const TDoc &doc);
// The old list is freed: a map showing it must take the new one.
void ReplaceDocMapItems(const TDoc &doc, std::unique_ptr<TDocMapItems> items);
// The level setting changed: no item of any document stays chosen.
void ClearDocMapChoices();
// The document is closing: its items go.
void ForgetDocMapItems(const TDoc &doc);
