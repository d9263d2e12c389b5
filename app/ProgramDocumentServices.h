#pragma once
// The services the program installs for its documents: line layout and painting, the
// page layout with caret and scrolling, the operations' services, the editing answers,
// the document windows' painting and the document host. One set lives from the start-up
// routine of the document unit to its clean-up routine.
#include "app/ProgramDocFormPainting.h"
#include "app/ProgramDocumentHost.h"
#include "app/ProgramOperationServices.h"
#include "app/ProgramPageLayout.h"
#include "app/ProgramSelectionServices.h"
#include "editing/DocumentEditingAnswers.h"
#include "layout/DocumentPaintSession.h"
#include "layout/LineLayoutEngine.h"
#include "layout/TDocLineContext.h"

class ProgramDocumentServices
{
public:
    ProgramDocumentServices();
    ~ProgramDocumentServices();
    ProgramDocumentServices(const ProgramDocumentServices &) = delete;
    ProgramDocumentServices &operator=(const ProgramDocumentServices &) = delete;

    ProgramDocumentHost &Host() { return host_; }

private:
    TDocLineContext lineContext_;
    LineLayoutEngine lineLayout_;
    DocumentPaintContext paintContext_;
    ProgramDocFormPainting painting_;
    ProgramPageLayout pageLayout_{painting_};
    ProgramOperationServices operations_;
    ProgramSelectionServices selection_;
    DocumentEditingAnswers editing_;
    ProgramDocumentHost host_;
};

// The start-up routine of the document unit (needs the font registry) and its clean-up.
void StartDocumentUnit();
void StopDocumentUnit();
// The program's set; throws std::logic_error between the two routines.
ProgramDocumentServices &GetProgramDocumentServices();
