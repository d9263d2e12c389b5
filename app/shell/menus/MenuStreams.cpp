/*
 * Holds the table of built-in menus and turns menu texts into registered menu resources.
 * RegisterBuiltInMenus passes the table to RegisterMenuTexts, which compiles each text and stores
 * the result under its name; other callers can pass a table of their own. BuiltInMenuNames reads
 * the same table, so the list of names and the set of menus registered cannot drift apart.
 */
#include "app/shell/menus/MenuStreams.h"

#include "embedded/MenuBLIST.h"
#include "embedded/MenuCBOARD.h"
#include "embedded/MenuCELLALIGN.h"
#include "embedded/MenuCLIPBRD.h"
#include "embedded/MenuCOLORMODE.h"
#include "embedded/MenuDBLDWRD.h"
#include "embedded/MenuDOCBAR.h"
#include "embedded/MenuDOCMAP.h"
#include "embedded/MenuDROPCAP.h"
#include "embedded/MenuENDNOTE.h"
#include "embedded/MenuFIELD.h"
#include "embedded/MenuFINDPANEL.h"
#include "embedded/MenuFOOTENDNOTE.h"
#include "embedded/MenuFOOTNOTE.h"
#include "embedded/MenuHEADING.h"
#include "embedded/MenuHLINK.h"
#include "embedded/MenuHR.h"
#include "embedded/MenuHSCRLBAR.h"
#include "embedded/MenuINDEX.h"
#include "embedded/MenuMAIN.h"
#include "embedded/MenuMSPLTWRD.h"
#include "embedded/MenuMSPLTWRD_NOSUGG.h"
#include "embedded/MenuNLIST.h"
#include "embedded/MenuNOSPELLCHECKER.h"
#include "embedded/MenuPIC.h"
#include "embedded/MenuRULER.h"
#include "embedded/MenuSELINSTANCES.h"
#include "embedded/MenuSTATBAR.h"
#include "embedded/MenuSTATBAR_SPLCHCK.h"
#include "embedded/MenuSTATBAR_WRITINGDATA.h"
#include "embedded/MenuTABLE.h"
#include "embedded/MenuTBAR.h"
#include "embedded/MenuTBAROPT.h"
#include "embedded/MenuTOC.h"
#include "embedded/MenuTXTFMT.h"
#include "embedded/MenuVRULER.h"
#include "embedded/MenuVSCRLBAR.h"
#include "foundation/MenuDescription.h"

#include <optional>
#include <string_view>
#include <utility>

namespace {

// The table holds functions, not texts: a text is fetched only when its menu is compiled. The
// table is built at the first call and kept, so the returned reference stays valid.
const std::vector<std::pair<std::string, std::string_view (*)()>> &MenuTexts()
{
    // A new built-in menu needs a line here and the include of its embedded header. The name is
    // the key it is registered under.
    static const std::vector<std::pair<std::string, std::string_view (*)()>> texts = {
        {"MAIN", embedded::MenuMAIN},
        {"TBAR", embedded::MenuTBAR},
        {"DOCBAR", embedded::MenuDOCBAR},
        {"STATBAR", embedded::MenuSTATBAR},
        {"CLIPBRD", embedded::MenuCLIPBRD},
        {"TXTFMT", embedded::MenuTXTFMT},
        {"PIC", embedded::MenuPIC},
        {"HR", embedded::MenuHR},
        {"FIELD", embedded::MenuFIELD},
        {"HLINK", embedded::MenuHLINK},
        {"TOC", embedded::MenuTOC},
        {"FOOTNOTE", embedded::MenuFOOTNOTE},
        {"ENDNOTE", embedded::MenuENDNOTE},
        {"FOOTENDNOTE", embedded::MenuFOOTENDNOTE},
        {"BLIST", embedded::MenuBLIST},
        {"NLIST", embedded::MenuNLIST},
        {"TABLE", embedded::MenuTABLE},
        {"INDEX", embedded::MenuINDEX},
        {"HEADING", embedded::MenuHEADING},
        {"DROPCAP", embedded::MenuDROPCAP},
        {"VSCRLBAR", embedded::MenuVSCRLBAR},
        {"HSCRLBAR", embedded::MenuHSCRLBAR},
        {"CELLALIGN", embedded::MenuCELLALIGN},
        {"CBOARD", embedded::MenuCBOARD},
        {"DOCMAP", embedded::MenuDOCMAP},
        {"RULER", embedded::MenuRULER},
        {"VRULER", embedded::MenuVRULER},
        {"FINDPANEL", embedded::MenuFINDPANEL},
        {"STATBAR_SPLCHCK", embedded::MenuSTATBAR_SPLCHCK},
        {"STATBAR_WRITINGDATA", embedded::MenuSTATBAR_WRITINGDATA},
        {"COLORMODE", embedded::MenuCOLORMODE},
        {"SELINSTANCES", embedded::MenuSELINSTANCES},
        {"TBAROPT", embedded::MenuTBAROPT},
        {"MSPLTWRD", embedded::MenuMSPLTWRD},
        {"MSPLTWRD_NOSUGG", embedded::MenuMSPLTWRD_NOSUGG},
        {"NOSPELLCHECKER", embedded::MenuNOSPELLCHECKER},
        {"DBLDWRD", embedded::MenuDBLDWRD},
    };
    return texts;
}

} // namespace

const std::vector<std::string> &BuiltInMenuNames()
{
    // Built once, at the first call, in the order of the table. It tells which menus are built in,
    // not which of them compiled.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto &entry : MenuTexts())
            list.push_back(entry.first);
        return list;
    }();
    return names;
}

bool RegisterBuiltInMenus()
{
    // May be false although most menus were registered, so false does not mean that nothing was
    // done.
    return RegisterMenuTexts(MenuTexts());
}

// Goes on after a failure: if the second of three texts does not compile, the first and third are
// still registered and the result is false. An empty table gives true. Each entry needs a real
// function, as it is called without a test.
bool RegisterMenuTexts(const TMenuTexts &texts)
{
    bool all = true;
    for (const auto &[name, text] : texts) {
        // An empty optional means the text did not compile. Otherwise the compiled form is moved
        // into the registry call, as it is not needed here again.
        if (std::optional<std::string> compiled = CompileMenuText(text()))
            SetMenuResource(name, std::move(*compiled));
        else
            all = false;
    }
    return all;
}
