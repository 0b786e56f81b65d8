#pragma once

#include <QPointer>
#include <QPushButton>

class BusyIndicator;

// A push button that shows a small spinner while its work runs, in place of its label or of
// its icon, and is disabled meanwhile.
class BusyButton final : public QPushButton {
    Q_OBJECT
public:
    enum class SpinnerPlace { label, icon };

    BusyButton(SpinnerPlace place, QWidget* parent = nullptr);

    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return busy_; }
    [[nodiscard]] BusyIndicator* spinner() const { return spinner_; }

    // The label and icon shown while not busy.
    void setLabel(const QString& label);
    void setIdleIcon(const QIcon& icon);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeSpinner();

    SpinnerPlace place_;
    BusyIndicator* spinner_;
    QString label_;
    QIcon icon_;
    bool busy_ = false;
    QPointer<QWidget> focusHeldBy_;
};
