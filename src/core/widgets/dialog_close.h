#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class AppLabel;

// The close (cross) button of every dialog, "Zamknij" as its tooltip; disabled without a callback.
class DialogCloseButton final : public QToolButton {
    Q_OBJECT
public:
    explicit DialogCloseButton(std::function<void()> onPressed, QWidget* parent = nullptr);

private:
    std::function<void()> onPressed_;
};

// The title row of a message dialog: the optional icon, the optional title and a close button
// that closes the dialog with no value.
class DialogCloseTitle final : public QWidget {
    Q_OBJECT
public:
    explicit DialogCloseTitle(std::optional<QString> title = std::nullopt, std::optional<QIcon> icon = std::nullopt,
        QWidget* parent = nullptr);

    [[nodiscard]] DialogCloseButton* closeButton() const { return closeButton_; }

private:
    DialogCloseButton* closeButton_;
};
