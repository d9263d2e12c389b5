#pragma once
// The "Save as Web page" command: the document prepared (notes numbered through, collapsed
// headings shown, laid out), the file name and the form asked for, the page written, and
// everything the export changed put back, also when it fails or is cancelled.
#include "files/FileResult.h"

class TDoc;

FileResult SaveAsWebPage(TDoc &doc);
