/*
 * Chooses an operation's undo name: for three codes a field of the request decides, for the others
 * the code's table entry, or onOperation without one.
 */
#include "document/OperationRequests.h"

namespace {

constexpr uint8_t kCaseKindCount = 6;
constexpr uint8_t kFirstListLevelKind = 6;
constexpr uint8_t kLastListLevelKind = 7;

// The request, or one with every field at its default when the call came without one.
template <OperationRequest Request> Request RequestOrDefault(TRequestRef request)
{
    // A default request still yields a name: Characters is then 0, which gives onFormatParagraph.
    const Request *given = request.As<Request>();
    return given ? *given : Request{};
}

} // namespace

TOperationName OperationNameForCall(TOperationCode code, TRequestRef request)
{
    switch (code) {
    case ocResetToStyleFormat:
        return RequestOrDefault<TResetToStyleFormatRequest>(request).Characters == 0
                   ? onFormatParagraph
                   : onFontFormat;
    case ocFormatParagraphRelative: {
        uint8_t kind = RequestOrDefault<TFormatParagraphRelativeRequest>(request).Kind;
        return kind >= kFirstListLevelKind && kind <= kLastListLevelKind ? onLists
                                                                         : onFormatParagraph;
    }
    case ocChangeCase: {
        uint8_t kind = RequestOrDefault<TChangeCaseRequest>(request).Kind;
        // Relies on the names following onConvertKeyboardLayout in the order of the kinds: kind 2
        // gives the second name after it, while 6 and above get onOperation.
        return kind < kCaseKindCount ? onConvertKeyboardLayout + kind : onOperation;
    }
    default:
        const TOperationCodeInfo *info = OperationCodeInfo(code);
        return info ? info->Name : TOperationName{onOperation};
    }
}
