#pragma once

#include "core/widgets/dialog_host.h"

#include <QList>
#include <QString>

#include <functional>

class AppLabel;
class AppPageBar;
class DialogCloseButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// The frame of form and picker dialogs: from a window 600 wide a dialog of at most maxWidth with
// a title row, the body and the actions; below 600 a full-window page with the title and the
// close button in its top bar and the actions at the bottom. Switches on every layout.
class FormDialogFrame final : public OverlayDialog {
    Q_OBJECT
public:
    static constexpr int fullScreenBelowWidth = 600;

    FormDialogFrame(const QString& title, QWidget* body, const QList<QWidget*>& actions, std::function<void()> onClose,
        bool scrollable, int maxWidth, QWidget* parent = nullptr);

    [[nodiscard]] QRect placeIn(const QSize& window) override;

    void setTitle(const QString& title);
    [[nodiscard]] bool isFullScreen() const { return fullScreen_; }
    [[nodiscard]] QWidget* body() const { return body_; }
    [[nodiscard]] DialogCloseButton* closeButton() const { return closeButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFullScreen(bool fullScreen);
    [[nodiscard]] int naturalHeight(int width) const;

    QWidget* body_;
    bool scrollable_;
    int maxWidth_;
    bool fullScreen_ = false;
    QVBoxLayout* column_;
    QWidget* titleRow_;
    QHBoxLayout* titleLayout_;
    AppLabel* title_;
    AppPageBar* pageBar_;
    DialogCloseButton* closeButton_;
    QWidget* bodyArea_;
    QScrollArea* scroll_ = nullptr;
    QWidget* actionRow_;
};
