#pragma once
// Mouse tests on a real laid-out document in a shown window: points are computed from
// the laid-out lines, and presses and double clicks reach the window as Qt events.
#include "MouseModeServices.h"
#include "ScrollingFixture.h"

#include "document/selection/TCompoundFragment.h"
#include "docwindow/THitTestInfo.h"
#include "forms/ControlCursor.h"
#include "layout/BoxQueries.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"
#include "tests/support/OperationStandIns.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>

#include <initializer_list>
#include <string>
#include <vector>

// Selection ranges as (par, offset, par, offset).
using RangeList = std::vector<std::vector<int32_t>>;

class MouseTest : public ScrollingTest
{
protected:
    // One paragraph per text (each on a page of its own with pagePerText); the window
    // shown.
    void MakeTextDocument(std::initializer_list<std::u16string> texts, bool pagePerText = false)
    {
        doc = std::make_unique<TDoc>(true);
        doc->SetStateFlag(sfFreeWindow, true);
        int32_t index = 0;
        for (const std::u16string &text : texts) {
            TPar &par =
                index++ == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
            par.Attrs() = DefaultParAttrs();
            par.Attrs().PageBreakBefore = pagePerText && index > 1 ? 1 : 0;
            par.AppendText(text);
            par.AppendCode(icSpecialChar, scParMark);
        }
        LayOutAndShow();
    }

    // The document laid out and its window shown, 400 x 300.
    void LayOutAndShow()
    {
        Paginate(*doc, 0, kAllPages);
        Form().resize(400, 300);
        Form().show();
        QApplication::processEvents();
        Form().ArrangeControls();
    }

    TLine &LineOf(int32_t par, int32_t line = 0) { return *doc->ParagraphAt(par)->Lines()[line]; }

    // The client point of a character boundary of a line, dx pixels right of it and a
    // few pixels below the line's top.
    TPoint PointAt(int32_t par, int32_t offset, int32_t dx = 0, int32_t line = 0)
    {
        TLine &l = LineOf(par, line);
        const TPoint origin = GetViewOrigin(l.Box);
        const int32_t x = origin.x + doc->TwipsToPixelsX(l.Box->InnerMargins.left) +
                          doc->ApplyZoom(l.GetCharX(offset - l.StartOffset)) + dx;
        const int32_t y = origin.y + doc->TwipsToPixelsY(l.Box->InnerMargins.top + l.Top) + 3;
        return Form().DocToClient({x, y});
    }

    // Whether the window shows cursor number `number` of the cursor table.
    bool ShowsCursor(int32_t number)
    {
        const QCursor expected = ControlCursor(number);
        const QCursor shown = Form().cursor();
        if (expected.shape() != Qt::BitmapCursor)
            return shown.shape() == expected.shape();
        return shown.shape() == Qt::BitmapCursor &&
               shown.pixmap().toImage() == expected.pixmap().toImage();
    }

    THitTestInfo Hit(TPoint point)
    {
        THitTestInfo info;
        Form().HitTest(point.x, point.y, 0, info);
        return info;
    }

    void Send(QEvent::Type type, TPoint point, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(point.x, point.y);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, Form().mapToGlobal(at), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(&Form(), &event);
    }
    // A press or release of another button than the left one.
    void SendButton(QEvent::Type type, TPoint point, Qt::MouseButton button)
    {
        const QPointF at(point.x, point.y);
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, at, Form().mapToGlobal(at), button, held, {});
        QApplication::sendEvent(&Form(), &event);
    }
    // A move with no button held.
    void Hover(TPoint point)
    {
        const QPointF at(point.x, point.y);
        QMouseEvent event(QEvent::MouseMove, at, Form().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          {});
        QApplication::sendEvent(&Form(), &event);
    }
    // A move with the left button held.
    void Move(TPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at(point.x, point.y);
        QMouseEvent event(QEvent::MouseMove, at, Form().mapToGlobal(at), Qt::NoButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(&Form(), &event);
    }
    void Click(TPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        Send(QEvent::MouseButtonPress, point, modifiers);
        Send(QEvent::MouseButtonRelease, point, modifiers);
    }
    // Press, release, double click, release: the events of a real double click.
    void DoubleClick(TPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        Click(point, modifiers);
        Send(QEvent::MouseButtonDblClick, point, modifiers);
        Send(QEvent::MouseButtonRelease, point, modifiers);
    }
    void TripleClick(TPoint point)
    {
        DoubleClick(point);
        Click(point);
    }

    // The selection's ranges in stored order.
    RangeList Ranges()
    {
        RangeList ranges;
        const TCompoundFragment &selection = doc->Selection();
        if (IsFragmentEmpty(&selection))
            return ranges;
        for (int32_t i = 0; i < selection.Count(); ++i) {
            const TTextRange &r = *selection.GetRange(i);
            ranges.push_back({r.Start.Par, r.Start.Offset, r.End.Par, r.End.Offset});
        }
        return ranges;
    }

    SettableEditOptions editOptions;
    MouseModeServices mouseMode;
};
