#pragma once
// One XML pass as a scoped object: it opens the shared attribute lists and, however the
// pass ends (an exception included), releases every tree put into its release list and
// closes the lists again.
#include "files/xml/TXML.h"

class TXmlPass
{
public:
    TXmlPass() { TXML::BeginAttributes(); }
    ~TXmlPass()
    {
        TXML::ReleaseNode(releaseList_);
        TXML::EndAttributes();
    }
    TXmlPass(const TXmlPass &) = delete;
    TXmlPass &operator=(const TXmlPass &) = delete;

    // A node used only as a list: the trees in it are released with the pass.
    TXML *ReleaseList() const { return releaseList_; }

private:
    TXML *releaseList_ = TXML::NewNode();
};
