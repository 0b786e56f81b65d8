#pragma once

#include "core/app_failure.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;

// The page shown when the workspace data exists but cannot be used. Its one action is a
// restore from a backup copy, which the frame wires to restoreRequested.
class StartupErrorPage final : public QWidget {
    Q_OBJECT

public:
    // The cause, when known, adds a line that says what to do about it.
    explicit StartupErrorPage(QString path, StorageCause cause = StorageCause::storage, QWidget* parent = nullptr);

    [[nodiscard]] const QString& path() const { return path_; }

signals:
    void restoreRequested();

private:
    void retranslate();

    QString path_;
    StorageCause cause_;
    QLabel* title_ = nullptr;
    QLabel* causeLabel_ = nullptr;
    QTextEdit* folder_ = nullptr;
    QPushButton* restore_ = nullptr;
};
