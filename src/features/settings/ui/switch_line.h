#pragma once

#include <QWidget>

class AppLabel;
class AppSwitch;

// A title with a subtitle under it and a switch at the end; a tap anywhere on the line turns
// the switch. `clicked` tells of the user's turn only, never of setChecked.
class SwitchLine final : public QWidget {
    Q_OBJECT
public:
    explicit SwitchLine(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    void setChecked(bool checked);
    [[nodiscard]] bool isChecked() const;
    [[nodiscard]] AppSwitch* toggle() const { return switch_; }

Q_SIGNALS:
    void clicked(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppLabel* title_;
    AppLabel* subtitle_;
    AppSwitch* switch_;
};
