#pragma once
// The AutoCorrect command: the whole-document run on a document, with the confirmation
// pop-up and the closing message.
class TDoc;

void AutoCorrectDocumentCommand(TDoc &doc);
