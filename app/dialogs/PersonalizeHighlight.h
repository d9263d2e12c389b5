#pragma once
// The quick personalization wizard's pointer at what a page sets up: a red frame over the
// element (the tool band, the document bar, the Control Board or the ruler), shown and
// hidden once a second. The frame is a window of its own over the element, which leaves
// the element's painting alone.
#include <QPointer>
#include <QWidget>

#include <cstdint>

// The element the page at that number points at, when it shows; nil otherwise.
QWidget *PersonalizeHighlightTarget(int32_t page);

class PersonalizeHighlight
{
public:
    ~PersonalizeHighlight();

    // A timer tick at now (milliseconds): the frame over target changes its state once a
    // second; a nil target or a new one hides it first.
    void Step(QWidget *target, uint64_t now);
    void Stop();
    bool Shown() const;

private:
    QPointer<QWidget> target_;
    QPointer<QWidget> frame_;
    uint64_t next_ = 0;
};
