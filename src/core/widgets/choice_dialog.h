#pragma once

#include "core/widgets/dialog_host.h"

#include <QList>
#include <QString>

class QScrollArea;
class QVBoxLayout;

// The frame of short questions with an icon tile. From a window 560 wide the secondary action
// stands at the start and the actions at the end of one wrapping row; below 560 all buttons
// stack at full width, the actions in reverse order and the secondary action last.
class ChoiceDialog final : public OverlayDialog {
    Q_OBJECT
public:
    static constexpr int stackedBelowWidth = 560;
    static constexpr int maxWidth = 520;

    ChoiceDialog(const QString& iconName, const QString& title, const QString& message, QWidget* secondaryAction,
        const QList<QWidget*>& actions, QWidget* parent = nullptr);

    [[nodiscard]] QRect placeIn(const QSize& window) override;
    [[nodiscard]] bool isStacked() const { return stacked_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeButtons(bool stacked);

    QWidget* secondary_;
    QList<QWidget*> actions_;
    QScrollArea* scroll_;
    QWidget* content_;
    QWidget* buttons_;
    QWidget* closeButton_;
    bool stacked_ = false;
    bool arranged_ = false;
};
