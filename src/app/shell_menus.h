#pragma once

#include "app/shell_section.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

// The font family of the frame, at a size in device-independent pixels.
[[nodiscard]] QFont shellFont(qreal pixelSize, int weight);

// Share of the bottom menu's width for a label: its one-line width in the bottom label style
// plus 4, at least 44, rounded up.
[[nodiscard]] int bottomMenuItemFlex(const QString& label);

// How a label of the compact rail fits the given width: on one line when it can; else broken at
// a space onto two lines; whatever is still too wide is drawn smaller by the scale, never cut.
struct RailLabel {
    QStringList lines;
    qreal scale = 1;
};
[[nodiscard]] RailLabel railLabel(const QString& label, const QFont& font, qreal width);

// The background of a menu entry, faded over 200 ms when it changes.
class FadingBackground final : public QObject {
    Q_OBJECT
public:
    static constexpr int durationMs = 200;

    explicit FadingBackground(QWidget* owner);
    // A theme change takes its colours at once: they switch together with the rest of the palette.
    enum class Change { fade, jump };
    void setTarget(const QColor& color, Change change = Change::fade);
    [[nodiscard]] QColor current() const { return current_; }

private:
    QWidget* owner_;
    QVariantAnimation* animation_;
    QColor current_;
    QColor target_;
};

// One entry of the side (vertical) or top menu.
class MenuItem final : public QAbstractButton {
    Q_OBJECT
public:
    MenuItem(const ShellSection& section, bool vertical, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return selected_; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Selection follows the router, never a tap.
    void nextCheckState() override {}
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh(FadingBackground::Change change = FadingBackground::Change::fade);

    ShellSection section_;
    bool vertical_;
    bool selected_ = false;
    bool hovered_ = false;
    FadingBackground* background_;
};

// One entry of the bottom menu.
class BottomMenuItem final : public QAbstractButton {
    Q_OBJECT
public:
    explicit BottomMenuItem(const ShellSection& section, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return selected_; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override {}

private:
    void refresh(FadingBackground::Change change);

    ShellSection section_;
    bool selected_ = false;
    FadingBackground* background_;
};

// One destination of the compact rail.
class RailDestination final : public QAbstractButton {
    Q_OBJECT
public:
    explicit RailDestination(const ShellSection& section, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return selected_; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // The label as it is drawn at the destination's width.
    [[nodiscard]] RailLabel label() const { return labelAt(width()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override {}

private:
    void refresh(FadingBackground::Change change);
    [[nodiscard]] RailLabel labelAt(int width) const;

    ShellSection section_;
    bool selected_ = false;
    // The selection indicator behind the icon.
    FadingBackground* indicator_;
};

// The common part of the four menus: the sections, the current one, and what a tap opens.
class ShellMenu : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(int)>;

    ShellMenu(std::vector<ShellSection> sections, Open open, QWidget* parent);
    void setCurrent(int section);
    [[nodiscard]] int current() const { return current_; }
    [[nodiscard]] const std::vector<ShellSection>& sections() const { return sections_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Registers an entry so that setCurrent selects it and a tap opens its section.
    template <class Entry>
    void track(Entry* entry, int section);
    [[nodiscard]] QWidget* marked(QWidget* entry, int section);

private:
    std::vector<ShellSection> sections_;
    Open open_;
    std::vector<std::function<void(int)>> selectors_;
    int current_ = -1;
};

class SideMenu final : public ShellMenu {
    Q_OBJECT
public:
    SideMenu(std::vector<ShellSection> sections, Open open, QWidget* workspaceInfo, QWidget* parent = nullptr);
};

class TopMenu final : public ShellMenu {
    Q_OBJECT
public:
    TopMenu(std::vector<ShellSection> sections, Open open, QWidget* workspaceInfo, QWidget* parent = nullptr);
};

class CompactMenu final : public ShellMenu {
    Q_OBJECT
public:
    CompactMenu(std::vector<ShellSection> sections, Open open, QWidget* parent = nullptr);
};

class BottomMenu final : public ShellMenu {
    Q_OBJECT
public:
    BottomMenu(std::vector<ShellSection> sections, Open open, QWidget* parent = nullptr);
};
