#pragma once
// The fonts, the document host and the layout services the dialogs' sample documents are
// laid out and painted with.
#include "support/HeadlessDocumentHost.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/files/FontRegistryEnvironment.h"

#include <gtest/gtest.h>

class DocumentServicesFixture : public ::testing::Test
{
protected:
    // The fonts come before the services that measure with them.
    struct Fonts
    {
        Fonts() { FontRegistryEnvironment::Ensure(); }
    } fonts;
    HeadlessDocumentHost host;
    HeadlessDocumentServices services;
};
