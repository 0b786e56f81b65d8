#pragma once

#include <QString>
#include <QWidget>

class AppLabel;

// A failure message inside a form, a dialog or a page; announced to assistive technology
// when it is shown or its message changes.
class ErrorBanner final : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBanner(const QString& message, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    [[nodiscard]] QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void announce();

    AppLabel* text_;
};
