#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Watches a top-level window's close (the window manager's close button, Alt+F4, close()):
// while a widget in it holds unsaved work (CloseGuard) the window stays and that widget asks
// its user, shown first; the window closes once every one of them allowed it.
class WindowCloseGuard final : public QObject {
    Q_OBJECT
public:
    // Brings a widget that is about to ask into view (its section, its page).
    using Reveal = std::function<void(QWidget*)>;

    WindowCloseGuard(QWidget* window, Reveal reveal, QObject* parent = nullptr);

    [[nodiscard]] bool isAsking() const { return asking_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QList<QPointer<QWidget>> holders() const;
    QCoro::Task<> ask(QList<QPointer<QWidget>> holders);

    QPointer<QWidget> window_;
    Reveal reveal_;
    bool asking_ = false;
    bool allowed_ = false;
};
