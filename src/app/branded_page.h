#pragma once

#include <QWidget>

class QScrollArea;

// A full-screen page with the product's brand: at 900 wide and more a 420-wide brand panel at
// the left, narrower a header strip with the logo above the content. The content is at most
// 480 wide, centred, and scrolls vertically when taller than the space.
class BrandedPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int wideFrom = 900;
    static constexpr int brandPanelWidth = 420;
    static constexpr int contentMaxWidth = 480;

    explicit BrandedPage(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] bool showsBrandPanel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    QWidget* brandPanel_ = nullptr;
    QWidget* headerStrip_ = nullptr;
    QScrollArea* content_ = nullptr;
};
