#pragma once

#include <QWidget>

class Container;

// The workshop's name from its profile, in the side menu's footer or at the end of the top menu.
class WorkspaceInfo final : public QWidget {
    Q_OBJECT
public:
    WorkspaceInfo(Container& container, Qt::Alignment alignment, QWidget* parent = nullptr);

    // The text shown: the name, the failure text, or nothing while the first load runs.
    [[nodiscard]] QString shownText() const { return text_; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow();
    [[nodiscard]] QFont currentFont() const;
    [[nodiscard]] int maxLines() const;
    [[nodiscard]] QStringList lines(int width) const;

    Container& container_;
    Qt::Alignment alignment_;
    QString text_;
    bool failed_ = false;
};
