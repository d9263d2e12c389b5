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

// Sets a switch of XmlSwitches.h for a scope and resets it to 0 however the scope ends.
class ScopedXmlSwitch
{
public:
    ScopedXmlSwitch(uint8_t &flag, uint8_t value) : flag_(flag) { flag_ = value; }
    ~ScopedXmlSwitch() { flag_ = 0; }
    ScopedXmlSwitch(const ScopedXmlSwitch &) = delete;
    ScopedXmlSwitch &operator=(const ScopedXmlSwitch &) = delete;

private:
    uint8_t &flag_;
};
