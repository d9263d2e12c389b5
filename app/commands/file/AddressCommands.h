#pragma once
// "Insert addresses": addresses chosen from the address books typed at the caret.
class TDoc;

void InsertAddressesCommand(TDoc &doc);
