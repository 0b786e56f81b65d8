#pragma once

#include <QString>
#include <QWidget>

// A registration plate as it looks on a vehicle: the same in every theme.
class PlateChip final : public QWidget {
    Q_OBJECT
public:
    explicit PlateChip(const QString& plate, bool large = false, QWidget* parent = nullptr);

    void setPlate(const QString& plate);
    [[nodiscard]] QString plate() const { return plate_; }

    // When set, a chip given less width than it needs is drawn scaled down as a whole.
    void setScaleToFit(bool scaleToFit);
    // The factor the chip is drawn with (1 unless scaled down to fit).
    [[nodiscard]] double scale() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString plate_;
    bool large_;
    bool scaleToFit_ = false;
};
