#pragma once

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
    explicit StartupErrorPage(QString path, QWidget* parent = nullptr);

    [[nodiscard]] const QString& path() const { return path_; }

signals:
    void restoreRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString path_;
    QLabel* title_ = nullptr;
    QTextEdit* folder_ = nullptr;
    QPushButton* restore_ = nullptr;
};
