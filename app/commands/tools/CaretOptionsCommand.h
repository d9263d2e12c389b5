#pragma once
// After the options changed: every document window takes the caret they give.
void RecreateDocumentCarets();
