#pragma once
// The bookmark and hyperlink commands of the insert band that run the bookmark and
// hyperlink operations: previous and next bookmark, the bookmark sort order, opening,
// selecting, deactivating, converting and deleting hyperlinks, and the link history.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;
struct LinkFollowing;

bool ReferenceCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteReferenceCommand(TDoc &doc, TCommandId id);
bool IsReferenceCommandEnabled(TCommandId id, const EnabledRuleContext &c);
// The check state of the bookmark sort pair (1 for the order in effect); otherwise the
// view commands' state.
int ReferenceCommandState(TCommandId id);
// Links open through the desktop opener; documents open in the running session.
LinkFollowing ProgramLinkFollowing();
