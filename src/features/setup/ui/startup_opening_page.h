#pragma once

#include <QWidget>

class QLabel;

// What the window shows while start-up opens the workspace: reading the key can wait for
// the desktop's keyring to be unlocked, and the program must not sit there with no window.
class StartupOpeningPage final : public QWidget {
    Q_OBJECT

public:
    explicit StartupOpeningPage(QWidget* parent = nullptr);

private:
    void retranslate();

    QLabel* title_ = nullptr;
    QLabel* keyring_ = nullptr;
};
