#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class AppLabel;
class FlowLayout;

// A filter chip: checkable, but a tap never changes its state; the page sets it, so a
// cancelled dialog leaves the chosen chip as it was.
class ReportChip final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ReportChip(const QString& label, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void nextCheckState() override {}

private:
    bool hovered_ = false;
};

// A caption in small muted text above its chips, which wrap onto further lines.
class ReportFilterRow final : public QWidget {
    Q_OBJECT
public:
    explicit ReportFilterRow(int chips, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    [[nodiscard]] QList<ReportChip*> chips() const { return chips_; }

private:
    AppLabel* caption_;
    QList<ReportChip*> chips_;
};
