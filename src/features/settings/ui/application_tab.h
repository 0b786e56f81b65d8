#pragma once

#include <QWidget>

class Container;

// The application tab: the interface language, the look (theme and menu placement) and the
// workspace's work rules. Every choice takes effect at once and is stored after; a failed store
// shows a banner in its own section.
class ApplicationTab final : public QWidget {
    Q_OBJECT
public:
    explicit ApplicationTab(Container& container, QWidget* parent = nullptr);
};
