#pragma once
// Themed drawing of the program's own controls. There is no visual-styles library here:
// a theme class opens on the application's current QStyle, and a part and state of the
// numbering the controls use (push button, radio button, check box, group box, toolbar
// button) are drawn as that style's primitives with the matching state flags. Themes
// count as usable while a style is set. A style or palette change closes every opened
// class; a class is opened again on its next use, with a new handle, so that a control
// holding an old one can tell.
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QStyle;
class QWidget;

namespace platform {

enum : int32_t
{
    tcButton = 0,
    tcEdit = 1,
    tcStatus = 2,
    tcToolbar = 3,
    tcWindow = 4,
    kThemeClassCount = 5,
};

// Parts of class "button" and "toolbar".
enum : int32_t
{
    bpPushButton = 1,
    bpRadioButton = 2,
    bpCheckBox = 3,
    bpGroupBox = 4,
    tpButton = 1,
};

struct TThemePart
{
    int32_t ThemeClass = 0;
    int32_t Part = 0;
    int32_t State = 0;
    bool operator==(const TThemePart &) const = default;
};

class TThemeServices
{
public:
    TThemeServices();
    ~TThemeServices();
    TThemeServices(const TThemeServices &) = delete;
    TThemeServices &operator=(const TThemeServices &) = delete;

    bool ThemesUsable() const { return usable_; }
    // Closes the open classes and proves the style by opening "button".
    void UpdateThemes();
    // The handle of a class, opened on first use; 0 while themes are unusable.
    int32_t GetTheme(int32_t themeClass);
    void CloseThemes();
    // After the style or palette changed: UpdateThemes, then OnThemeChange.
    void ApplyThemeChange();
    std::function<void()> OnThemeChange;

    // Control elements 1-23 as parts of "button": push button (1-5), radio button (6-13),
    // check box (14-21), group box (22-23); others part 0.
    static TThemePart ButtonPartOf(int32_t element);
    // Elements 1-4 as toolbar buttons; others part 0.
    static TThemePart ToolbarPartOf(int32_t element);

    void DrawBackground(QPainter &painter, const TThemePart &part, const QRect &rect,
                        const QRect &clip = {});
    QRect GetContentRect(const TThemePart &part, const QRect &bounds);
    // Text in the part's colours; flags are Qt alignment and text flags.
    void DrawText(QPainter &painter, const TThemePart &part, const QString &text, int flags,
                  const QRect &rect);
    // The parent's background under a control; with onlyWhenTransparent, only for parts
    // that let it show through.
    void PaintParentBackground(QWidget &control, QPainter &painter, const QRect &rect,
                               bool onlyWhenTransparent, const TThemePart *part);

private:
    class ChangeWatch;

    bool usable_ = false;
    int32_t nextHandle_ = 1;
    std::array<int32_t, kThemeClassCount> handles_{};
    std::unique_ptr<ChangeWatch> watch_;
};

// The program's one instance; none before StartThemes and after StopThemes.
TThemeServices *ThemeServices();
void StartThemes();
void StopThemes();

// There is no Direct2D or DirectWrite here: the flag stays false, text goes the plain
// path and SVG pictures keep their own renderer.
void StartDirect2D();
bool Direct2DAvailable();

} // namespace platform
