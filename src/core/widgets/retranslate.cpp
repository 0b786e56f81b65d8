#include "core/widgets/retranslate.h"

#include <QEvent>
#include <QWidget>

namespace {

// A child of the widget that watches it: gone with the widget, it never calls into a dead one.
class LanguageChangeWatcher final : public QObject {
public:
    LanguageChangeWatcher(QWidget* widget, std::function<void()> retranslate)
        : QObject(widget), retranslate_(std::move(retranslate))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::LanguageChange) {
            retranslate_();
        }
        return false;
    }

private:
    std::function<void()> retranslate_;
};

} // namespace

void retranslateOnLanguageChange(QWidget* widget, std::function<void()> retranslate)
{
    new LanguageChangeWatcher(widget, std::move(retranslate));
}
