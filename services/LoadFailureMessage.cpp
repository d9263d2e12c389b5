#include "services/LoadFailureMessage.h"

#include "files/DocumentLoader.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"

void ReportLoadFailure(const TLoadResult &result)
{
    if (!result && result.Failure)
        ShowErrorMessage(FailureText(*result.Failure));
}
