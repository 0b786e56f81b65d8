#pragma once

#include "app/page_context.h"
#include "features/settings/domain/settings_tab.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class AppLabel;
class AppPageBar;
class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;

// One entry of the settings tab list: a checkable button, drawn inverted while selected.
class SettingsTabItem final : public QAbstractButton {
    Q_OBJECT
public:
    SettingsTabItem(SettingsTab tab, QWidget* parent = nullptr);

    [[nodiscard]] SettingsTab tab() const { return tab_; }
    void setLabel(const QString& label);
    void setHorizontal(bool horizontal);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    SettingsTab tab_;
    bool horizontal_ = false;
};

// The settings: the five tabs, all built at once and kept alive, with their list beside the
// shown one from 820 px of body width and above it, wrapping onto further rows, below that.
class SettingsPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int verticalListFrom = 820;

    explicit SettingsPage(PageContext context, QWidget* parent = nullptr);

    [[nodiscard]] bool isListVertical() const { return vertical_; }
    [[nodiscard]] QWidget* tabBody(SettingsTab tab) const;
    [[nodiscard]] SettingsTab shownTab() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void showTab(SettingsTab tab);
    void layOut(int bodyWidth);
    void revealSelected();
    void arrangeList(bool vertical);

    Container& container_;
    AppPageBar* bar_;
    QWidget* body_;
    QBoxLayout* bodyLayout_;
    QWidget* listHolder_;
    QHBoxLayout* holderLayout_;
    QScrollArea* listArea_;
    QWidget* list_;
    // Each item, or the tour marker around it, in the list's order.
    QList<QWidget*> listEntries_;
    QList<SettingsTabItem*> items_;
    QStackedWidget* stack_;
    bool vertical_ = true;
    bool listArranged_ = false;
};
