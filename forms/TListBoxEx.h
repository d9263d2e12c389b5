#pragma once
// A list box whose vertical bar is a TScrollBarEx, laid over the list's right edge in the
// list's parent (so the owner keeps both in one parent); and a list box that erases only
// the area below its last item, so owner-drawn items do not flicker.
#include <QListWidget>

#include <cstdint>

class TScrollBarEx;

struct ListBarSetup
{
    bool Shown = false;
    int32_t Max = 0;
    int32_t LargeChange = 0;
    int32_t PageSize = 0;
    int32_t Position = 0;
};
// The bar for a one-column list of itemCount items of which visibleCount fit.
ListBarSetup ListBoxBarFor(int32_t itemCount, int32_t visibleCount, int32_t topIndex,
                           int32_t columns);

class TListBoxEx : public QListWidget
{
public:
    explicit TListBoxEx(QWidget *parent = nullptr);
    ~TListBoxEx() override;

    TScrollBarEx *Bar() const { return bar_; }
    int32_t ItemHeight() const;
    int32_t VisibleCount() const { return height() / ItemHeight(); }
    bool IsScrollable() const { return VisibleCount() < count(); }
    int32_t TopIndex() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void SetUpBar();

    TScrollBarEx *bar_;
};

// BackgroundColor: kSystemWindowBackground (the default) is the system window colour,
// kPaletteBackground the current palette's page background, any other value itself.
class TNonFlickListBox : public TListBoxEx
{
public:
    static constexpr uint32_t kSystemWindowBackground = 0x80000000;
    static constexpr uint32_t kPaletteBackground = 0xFF000000;

    explicit TNonFlickListBox(QWidget *parent = nullptr);
    uint32_t BackgroundColor = kSystemWindowBackground;
    uint32_t ResolvedBackground() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
