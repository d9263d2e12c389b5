/*
 * Runs the Picture dialog over copies of the selected shapes' properties and turns what comes back
 * into one request. The command collects handles, shapes and property copies in step, and
 * ApplyEditedPictureProps compares the copies with the document to pick out the shapes to change.
 */
#include "app/commands/insert/PictureFormatCommand.h"

#include "app/commands/insert/PictureLayoutCommands.h"
#include "dialogs/format/TShpFormatForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "editing/ShapeFormatting.h"

bool PictureFormatCommandCarried(TCommandId id)
{
    return id == kCmdPictureFormat;
}

bool ApplyEditedPictureProps(TDoc &doc, const std::vector<ObjectHandle> &shapes,
                             const std::vector<TShapeProps> &edited)
{
    std::vector<ObjectHandle> changed;
    std::vector<TShapeProps> props;
    // The two lists are matched by index; a surplus entry in the longer one is ignored.
    for (size_t i = 0; i < shapes.size() && i < edited.size(); ++i) {
        const TShape *shape = doc.Shape(shapes[i]);
        if (!shape || shape->Props.Equals(edited[i]))
            continue;
        changed.push_back(shapes[i]);
        props.push_back(edited[i]);
    }
    if (changed.empty())
        return false;
    Perform(doc, TFormatPictureShapesRequest{.Shapes = std::move(changed),
                                             .Mode = sfmNewProperties,
                                             .Props = std::move(props)});
    return true;
}

bool ExecutePictureFormatCommand(TDoc &doc, TCommandId id)
{
    if (!PictureFormatCommandCarried(id))
        return false;
    std::vector<ObjectHandle> handles;
    std::vector<TShape *> shapes;
    std::vector<TShapeProps> props;
    // A handle with no shape stays out of all three lists, so one index means the same shape in
    // each.
    for (ObjectHandle handle : SelectedPictureObjects(doc))
        if (TShape *shape = doc.Shape(handle)) {
            handles.push_back(handle);
            shapes.push_back(shape);
            props.push_back(shape->Props);
        }
    if (!shapes.empty() && ShowPictureFormatDialog(shapes, props))
        ApplyEditedPictureProps(doc, handles, props);
    // True also when nothing was selected or the dialog was not accepted.
    return true;
}
