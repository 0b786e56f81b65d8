#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class AppLocalizations;
class QLabel;

// A page of a section whose screen is not built yet: its title, relabelled on a language change.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    using Title = std::function<QString(const AppLocalizations&)>;

    explicit PlaceholderPage(Title title, QWidget* parent = nullptr);

private:
    void retranslate();

    Title title_;
    QLabel* heading_;
};
