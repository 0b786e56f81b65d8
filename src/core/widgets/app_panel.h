/*
 * Declares a framed container for one child widget, whose title bar, padding and border colour are
 * chosen at construction; of these, just the title's text can be changed afterwards.
 */
#pragma once

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

class AppLabel;

// A bordered box on the surface colour, with an optional title bar above its content.
class AppPanel final : public QWidget {
    Q_OBJECT
public:
    inline static const QMargins defaultPadding{16, 16, 16, 16};

    explicit AppPanel(QWidget* child, std::optional<QString> title = std::nullopt, QMargins padding = defaultPadding,
        std::optional<QColor> borderColor = std::nullopt, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Null when the panel was built without a title.
    [[nodiscard]] QWidget* titleBar() const { return titleBar_; }
    [[nodiscard]] QWidget* child() const { return child_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* child_;
    QWidget* titleBar_ = nullptr;
    AppLabel* titleLabel_ = nullptr;
    // When empty, the palette's border colour is used.
    std::optional<QColor> borderColor_;
};
