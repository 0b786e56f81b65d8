#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ElidedLabel;
class QHBoxLayout;
class QToolButton;

// The top bar of a page: 68 high on the page background, an optional back button, the title
// 24 from the start (or after the back button) and the actions at the end, 8 apart and
// followed by a trailing space.
class AppPageBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 68;
    static constexpr int titleSpacing = 24;
    static constexpr int actionSpacing = 8;

    explicit AppPageBar(const QString& title = {}, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    [[nodiscard]] QString title() const;
    [[nodiscard]] ElidedLabel* titleLabel() const { return title_; }
    // A widget shown in the title's place (the bar owns it); nullptr shows the title again.
    void setTitleWidget(QWidget* widget);

    // Shows the back button, which calls onBack; an empty callback hides it.
    void setBackAction(std::function<void()> onBack);
    [[nodiscard]] QToolButton* backButton() const { return back_; }

    // The bar takes the actions; earlier ones that are not among them are deleted.
    void setActions(const QList<QWidget*>& actions, int trailingSpace = titleSpacing);
    [[nodiscard]] QList<QWidget*> actions() const;
    // Removes the actions from the bar without deleting them; the caller takes them back.
    [[nodiscard]] QList<QWidget*> takeActions();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QHBoxLayout* row_;
    QToolButton* back_;
    QWidget* leading_;
    ElidedLabel* title_;
    QPointer<QWidget> titleWidget_;
    QHBoxLayout* actionRow_;
    QList<QPointer<QWidget>> actions_;
    std::function<void()> onBack_;
};
