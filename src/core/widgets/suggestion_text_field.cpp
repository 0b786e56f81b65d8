/*
 * Offers suggestions below a text field while the user types. Each edit goes through loadOptions
 * to the source, and the newest answer reaches showOptions, which builds a fresh list as a child
 * of the window, outside the field's own bounds. The focus stays in the input, so eventFilter
 * steers the list from the input's key events and also follows every ancestor whose movement would
 * displace it. A pick by mouse or key ends in pick, which fills the input and closes the list.
 */
#include "core/widgets/suggestion_text_field.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/widgets/hover_highlight.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr int maxListWidth = 320;
constexpr int maxListHeight = 200;
// Rows are fixed to this height; naturalHeight and the centring in setHighlighted calculate with
// it instead of measuring rows.
constexpr int rowHeight = 40;
constexpr double listElevation = 4;
constexpr int raiseMs = 200;

// A soft shadow under a surface raised by the given elevation (0 to 4).
void setElevation(QGraphicsDropShadowEffect* shadow, double elevation)
{
    shadow->setBlurRadius(elevation * 2.5);
    shadow->setOffset(0, elevation * 0.75);
    shadow->setColor(QColor(0, 0, 0, static_cast<int>(std::lround(elevation / listElevation * 80))));
}

class OptionRow final : public QWidget {
public:
    OptionRow(const QString& text, std::function<void()> onPick) : onPick_(std::move(onPick))
    {
        setObjectName(QStringLiteral("suggestionOption"));
        setFixedHeight(rowHeight);
        // If a click moved the focus here, the input's FocusOut would close the list before the
        // mouse release could pick.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 0, 16, 0);
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(appTextFont(AppTextRole::bodyMedium));
        layout->addWidget(label);
    }

    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        if (selected_) {
            QColor fill = AppPalette::of(this).text;
            fill.setAlphaF(0.12F);
            QPainter(this).fillRect(rect(), fill);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Releasing outside the row cancels the pick.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // The call can lead to this row's destruction; the local copy keeps the running
            // callable alive regardless.
            const std::function<void()> onPick = onPick_;
            onPick();
        }
    }

private:
    std::function<void()> onPick_;
    bool selected_ = false;
};

} // namespace

// The options on the window's overlay; none of its parts takes the focus.
class SuggestionList final : public QWidget {
public:
    SuggestionList(const QStringList& options, const std::function<void(int)>& onPick, QWidget* window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("suggestionList"));
        setFocusPolicy(Qt::NoFocus);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        scroll_ = new QScrollArea(this);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
        auto* column = new QWidget();
        auto* rows = new QVBoxLayout(column);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (qsizetype i = 0; i < options.size(); ++i) {
            const int index = static_cast<int>(i);
            auto* row = new OptionRow(options[i], [onPick, index] { onPick(index); });
            rows_ << row;
            rows->addWidget(new HoverHighlight(row, column));
        }
        scroll_->setWidget(column);
        layout->addWidget(scroll_);

        // The surface rises as it opens: its shadow grows from none to the full elevation.
        auto* shadow = new QGraphicsDropShadowEffect(this);
        setElevation(shadow, 0);
        setGraphicsEffect(shadow);
        auto* rise = new QVariantAnimation(this);
        rise->setDuration(raiseMs);
        rise->setStartValue(0.0);
        rise->setEndValue(listElevation);
        connect(rise, &QVariantAnimation::valueChanged, shadow,
            [shadow](const QVariant& value) { setElevation(shadow, value.toDouble()); });
        rise->start(QAbstractAnimation::DeleteWhenStopped);
    }

    void setHighlighted(int index)
    {
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            rows_[i]->setSelected(i == index);
        }
        if (index >= 0 && index < rows_.size()) {
            // Centred in the list.
            const int margin = std::max(0, (scroll_->viewport()->height() - rowHeight) / 2);
            scroll_->ensureWidgetVisible(rows_[index], 0, margin);
        }
    }

    // The extra 2 are the one-pixel layout margins at top and bottom, where paintEvent leaves the
    // border visible.
    [[nodiscard]] int naturalHeight() const { return static_cast<int>(rows_.size()) * rowHeight + 2; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.fillRect(rect(), palette.border);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), palette.surface);
    }

private:
    QScrollArea* scroll_;
    QList<OptionRow*> rows_;
};

SuggestionTextField::SuggestionTextField(Source suggestions, std::optional<QString> label, QWidget* parent)
    : QWidget(parent), suggestions_(std::move(suggestions)), hasLabel_(label.has_value())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    field_ = new AppTextField(std::move(label), this);
    layout->addWidget(field_);
    setFocusProxy(field_);
    input()->installEventFilter(this);
    // textEdited reports only the user's edits, so the setText in pick does not start another
    // search.
    connect(input(), &QLineEdit::textEdited, this, [this](const QString& text) {
        loadOptions(text);
        if (onChanged_) {
            onChanged_();
        }
    });
    applyInnerSpace();
}

// The list is a child of the window, not of this field, so it would outlive the field if it were
// not deleted here.
SuggestionTextField::~SuggestionTextField()
{
    watchPlaces(false);
    delete list_;
}

void SuggestionTextField::setDense(bool dense)
{
    dense_ = dense;
    applyInnerSpace();
}

void SuggestionTextField::applyInnerSpace()
{
    if (!hasLabel_) {
        // 10 px inside, the border included.
        input()->setStyleSheet(QStringLiteral("QLineEdit { padding: 9px; } QLineEdit:focus { padding: 8px; }"));
    } else {
        field_->setDense(dense_);
    }
}

// A closed list exists until its deferred deletion runs, hence the visibility test.
QWidget* SuggestionTextField::optionList() const
{
    return list_ != nullptr && list_->isVisible() ? list_.data() : nullptr;
}

void SuggestionTextField::loadOptions(const QString& text)
{
    // The old list stays up until the new answer arrives; clearing the highlight keeps Enter from
    // picking an option left marked for the previous text.
    setHighlighted(-1);
    const qint64 request = ++requests_;
    QFuture<QStringList> answer;
    try {
        answer = suggestions_(text.trimmed());
    } catch (...) {
        // A source that throws at once is turned into a failed future, so both kinds of failure
        // are handled in the callback below.
        answer = failedFuture<QStringList>(std::current_exception());
    }
    whenFinished<QStringList>(this, answer, [this, request](QFuture<QStringList> finished) {
        // After typing "a" and then "ab" as the first edits, the requests are 1 and 2; a late
        // answer to 1 no longer matches the counter and is dropped.
        if (request != requests_) {
            return;
        }
        QStringList options;
        try {
            options = finished.result();
        } catch (const AppFailure&) {
            // No list and no message.
        } catch (...) {
            reportUnexpected(std::current_exception(), "SuggestionTextField");
        }
        showOptions(std::move(options));
    });
}

void SuggestionTextField::showOptions(QStringList options)
{
    delete list_;
    options_ = std::move(options);
    highlighted_ = -1;
    // The focus may have left while the answer was on its way; a list opened then would get no
    // FocusOut to close it.
    if (options_.isEmpty() || !input()->hasFocus()) {
        options_.clear();
        return;
    }
    list_ = new SuggestionList(options_, [this](int index) { pick(index); }, window());
    placeOptions();
    list_->show();
    list_->raise();
    watchPlaces(true);
}

void SuggestionTextField::placeOptions()
{
    if (list_ == nullptr) {
        return;
    }
    // The list has the window as parent, so the input's lower left corner is mapped into that
    // widget's coordinates.
    const QPoint below = input()->mapTo(list_->parentWidget(), QPoint(0, input()->height()));
    // Input widths of 100, 250 and 500 give lists 160, 250 and 320 wide. Three rows need 122 px;
    // five would need 202 and are cut to 200, with the rest scrolled.
    const int width = std::min(maxListWidth, std::max(input()->width(), 160));
    const int height = std::min(maxListHeight, list_->naturalHeight());
    list_->setGeometry(below.x(), below.y(), width, height);
}

void SuggestionTextField::watchPlaces(bool watch)
{
    for (const QPointer<QWidget>& place : std::as_const(watched_)) {
        // The input's filter was installed by the constructor and must survive, since key and
        // focus handling depend on it; only the ancestors' filters come and go.
        if (place != nullptr && place != input()) {
            place->removeEventFilter(this);
        }
    }
    watched_.clear();
    if (!watch) {
        return;
    }
    // A scroll moves the scrolled content, a layout moves the children: watching every
    // widget from the input up to the window sees each change of the input's place.
    for (QWidget* place = input(); place != nullptr; place = place->parentWidget()) {
        watched_ << place;
        if (place != input()) {
            place->installEventFilter(this);
        }
        if (place->isWindow()) {
            break;
        }
    }
}

void SuggestionTextField::closeOptions()
{
    // An answer still on its way must not reopen the list.
    ++requests_;
    options_.clear();
    highlighted_ = -1;
    watchPlaces(false);
    if (list_ != nullptr) {
        list_->hide();
        // Closing can start inside a row's own mouse handler, so the list is hidden now and
        // deleted once control is back in the event loop.
        list_->deleteLater();
    }
}

void SuggestionTextField::setHighlighted(int index)
{
    highlighted_ = index;
    if (list_ != nullptr) {
        list_->setHighlighted(index);
    }
}

void SuggestionTextField::pick(int index)
{
    if (index < 0 || index >= options_.size()) {
        return;
    }
    input()->setText(options_[index]);
    closeOptions();
    // setText emits no textEdited, so the listener is told here.
    if (onChanged_) {
        onChanged_();
    }
}

bool SuggestionTextField::eventFilter(QObject* watched, QEvent* event)
{
    // The input is in watched_ too: its events pass through this block and then go on to the focus
    // and key handling below.
    if (list_ != nullptr && watched_.contains(watched)) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            placeOptions();
            break;
        case QEvent::Hide:
        case QEvent::ParentChange:
            closeOptions();
            break;
        default:
            break;
        }
    }
    if (watched != input()) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        closeOptions();
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        closeOptions();
        // Returning false lets Escape also reach the input and whatever handles it beyond.
        return false;
    }
    if (options_.isEmpty()) {
        return false;
    }
    const auto count = static_cast<int>(options_.size());
    switch (key) {
    case Qt::Key_Down:
        // With three options, Down goes from -1 to 0 and from 2 back to 0; Up goes from -1 or 0 to
        // 2.
        setHighlighted((highlighted_ + 1) % count);
        return true;
    case Qt::Key_Up:
        setHighlighted(highlighted_ > 0 ? highlighted_ - 1 : count - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (highlighted_ < 0) {
            // Without a highlighted option Enter keeps its normal meaning for the input.
            return false;
        }
        pick(highlighted_);
        return true;
    default:
        return false;
    }
}
