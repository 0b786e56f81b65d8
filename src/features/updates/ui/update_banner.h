#pragma once

#include <QWidget>

// Takes no space until the update check knows a newer version; the check is not built yet.
class UpdateBanner final : public QWidget {
    Q_OBJECT
public:
    explicit UpdateBanner(QWidget* parent = nullptr);
};
