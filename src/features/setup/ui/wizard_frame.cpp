/*
 * Lays out the wizard around a replaceable body: a side panel of steps when wide, a compact header
 * with a progress bar when narrow, and an action bar in both. The owner pushes state in through
 * setNav(), setAction() and setBody(); the frame keeps the last navigation and action and passes
 * both to the action bar, whose buttons depend on the two together. Clicks go back out through the
 * callbacks stored in those structures, looked up at the time of the click. Resizing only switches
 * between the two arrangements and leaves the state alone.
 */
#include "features/setup/ui/wizard_frame.h"

#include "app/logo.h"
#include "app/navigation_surface.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wizard_frame_detail {

// One row of the side panel: a numbered disc (a check mark once done) and the title.
class StepRow final : public QAbstractButton {
public:
    // The index counts from zero and stays the same for the row's life; the object name uses it as
    // it is, while the painted number is one higher.
    StepRow(int index, QWidget* parent) : QAbstractButton(parent), index_(index)
    {
        setObjectName(QStringLiteral("wizardStep-%1").arg(index));
        setFont(appFont(15, 500));
        setMinimumHeight(52);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // A row that is not tappable is disabled, so it gives no clicks, and it is taken out of the
    // tab order. The painting reads the stored flags and not the enabled state, so such a row does
    // not turn grey.
    void setState(const QString& title, bool current, bool done, bool tappable)
    {
        setText(title);
        current_ = current;
        done_ = done;
        tappable_ = tappable;
        setEnabled(tappable);
        setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
        setAccessibleName(title);
        update();
    }

    [[nodiscard]] bool tappable() const { return tappable_; }
    [[nodiscard]] int index() const { return index_; }
    [[nodiscard]] QSize sizeHint() const override { return {stepsWidth(), 52}; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The current row keeps its background at all times; another row gets one only under the
        // mouse and only if it can be tapped.
        if (current_ || (tappable_ && underMouse())) {
            QPainterPath background;
            background.addRoundedRect(QRectF(rect()), 2, 2);
            painter.fillPath(background, current_ ? palette.navigationSelected : palette.navigationFooter);
        }
        // The disc is 28 px wide and centred vertically: in a row 52 px high its top is at 12.
        const QRectF disc(16, (height() - 28) / 2.0, 28, 28);
        if (done_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.navigationAccent);
            painter.drawEllipse(disc);
            // Five pixels off each side leave an 18 px check mark inside the 28 px disc.
            paintAppIcon(painter, disc.adjusted(5, 5, -5, -5), u"check", palette.navigationBackground);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(current_ ? palette.navigationAccent : palette.navigationFooter);
            painter.drawEllipse(disc);
            painter.setPen(current_ ? palette.navigationBackground : palette.navigationForeground);
            painter.setFont(appFont(13, 700));
            painter.drawText(disc, Qt::AlignCenter, QString::number(index_ + 1));
        }
        painter.setPen(current_ ? QColor(Qt::white) : palette.navigationForeground);
        painter.setFont(appFont(15, current_ ? 700 : 500));
        // The disc ends at 44, so the title starts at 58 and its width is the row's width less 74,
        // which leaves 16 px free at the right edge. A longer title is cut with an ellipsis.
        const QRectF titleRect(disc.right() + 14, 0, width() - disc.right() - 30, height());
        painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(titleRect.width())));
    }

    void enterEvent(QEnterEvent* event) override
    {
        // The hover background depends on underMouse(), so the row has to be repainted on entering
        // and on leaving.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    // The 48 px are the left and right margins of 24 px that the panel's layout puts around the
    // rows.
    static int stepsWidth() { return WizardFrame::stepsPanelWidth - 48; }

    int index_;
    bool current_ = false;
    bool done_ = false;
    bool tappable_ = false;
};

// A determinate bar: the part of the wizard done so far.
class ProgressBar final : public QWidget {
public:
    explicit ProgressBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("wizardProgress"));
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setValue(double value)
    {
        // Values outside 0 to 1 are limited, so the filled part cannot be wider than the track.
        value_ = std::clamp(value, 0.0, 1.0);
        update();
    }
    [[nodiscard]] double value() const { return value_; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.fillRect(rect(), palette.barTrack);
        // Painted over the full track: at a width of 400 and a value of 0.25 the accent covers the
        // first 100 px.
        painter.fillRect(QRectF(0, 0, width() * value_, height()), palette.accent);
    }

private:
    double value_ = 0;
};

// The hint, the back button and the main button below the content, under a dividing line.
class ActionBar final : public QWidget {
public:
    explicit ActionBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("wizardActionBar"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 16, 24, 16);
        layout->setSpacing(12);
        hint_ = new AppLabel(QString(), appFont(14), &AppPalette::mutedText, this);
        hint_->setObjectName(QStringLiteral("wizardHint"));
        hint_->setWordWrap(true);
        hint_->hide();
        layout->addWidget(hint_);
        buttons_ = new QHBoxLayout();
        buttons_->setContentsMargins(0, 0, 0, 0);
        buttons_->setSpacing(12);
        layout->addLayout(buttons_);

        back_ = dialogButton(QString(), AppButtonKind::outlined, QStringLiteral("wizardBack"), this);
        back_->setIcon(appIcon(u"arrow-left"));
        back_->setMinimumHeight(48);
        main_ = dialogButton(QString(), AppButtonKind::filled, QStringLiteral("wizardMain"), this);
        main_->setMinimumHeight(48);
        // The arrow follows the label.
        main_->setLayoutDirection(Qt::RightToLeft);
        // The spinner is a child of the main button and in no layout, so its position is set by
        // hand in placeSpinner().
        spinner_ = new BusyIndicator(BusyIndicator::Shape::circular, main_);
        spinner_->setObjectName(QStringLiteral("wizardMainSpinner"));
        spinner_->setFixedSize(20, 20);
        spinner_->hide();
        // The button's resize events are watched because its width changes with the layout, and
        // the spinner has to stay in its centre.
        main_->installEventFilter(this);

        // The connections are made once; the handlers read the callback from the latest state, so
        // setState() need not reconnect anything.
        connect(back_, &QPushButton::clicked, this, [this] {
            if (nav_.back) {
                nav_.back();
            }
        });
        connect(main_, &QPushButton::clicked, this, [this] {
            if (action_.action && !action_.busy) {
                action_.action();
            }
        });
        retranslate();
        arrange();
    }

    // Both structures are copied, so the bar can arrange itself again later without asking the
    // frame. The back button exists for the user only when a back callback is set; the main button
    // needs an action and must not be busy.
    void setState(const WizardNav& nav, const WizardAction& action)
    {
        nav_ = nav;
        action_ = action;
        hint_->setVisible(!action.hint.isEmpty());
        hint_->setText(action.hint);
        back_->setVisible(bool(nav.back));
        back_->setEnabled(!action.busy);
        main_->setEnabled(bool(action.action) && !action.busy);
        // While busy the label gives way to the spinner, but the accessible name keeps it, so a
        // screen reader can still name the button.
        main_->setText(action.busy ? QString() : action.label);
        main_->setAccessibleName(action.label);
        // The arrow stands for going on to a further view. With five titles, indexes 0 to 4 can
        // show it, while index 5, past the last step, does not.
        const bool arrow = !action.busy && action.action && nav.currentIndex < nav.stepTitles.size();
        main_->setIcon(arrow ? appIcon(u"arrow-right") : QIcon());
        spinner_->setVisible(action.busy);
        placeSpinner();
        // The back button may have come or gone with the new state, which changes the row of
        // buttons.
        arrange();
    }

    void setWide(bool wide)
    {
        // Called on every resize of the frame, so the buttons are laid out again only when the
        // mode really changes.
        if (wide_ != wide) {
            wide_ = wide;
            arrange();
        }
    }

    [[nodiscard]] QPushButton* back() const { return back_; }
    [[nodiscard]] QPushButton* main() const { return main_; }

    void retranslate() { back_->setText(AppLocalizations::of(this).wizardBack()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == main_ && event->type() == QEvent::Resize) {
            placeSpinner();
        }
        // The event is only observed; the base class decides the result, so the button still
        // handles its own resize.
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), AppPalette::of(this).divider);
    }

private:
    void placeSpinner()
    {
        // In a button of 160 by 48 the 20 px spinner goes to 70, 14.
        spinner_->move((main_->width() - spinner_->width()) / 2, (main_->height() - spinner_->height()) / 2);
    }

    // Rebuilds the button row from nothing, so it can be called in any state and any number of
    // times.
    void arrange()
    {
        while (QLayoutItem* item = buttons_->takeAt(0)) {
            // This deletes the layout's items, not the buttons: they remain children of the bar
            // and are added again below.
            delete item;
        }
        const bool withBack = bool(nav_.back);
        hint_->setAlignment(wide_ ? Qt::AlignRight : Qt::AlignHCenter);
        if (wide_) {
            // These limits and policies have to be set in both branches, as each one must undo
            // what the other left on the same buttons.
            back_->setMinimumWidth(120);
            main_->setMinimumWidth(160);
            back_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            main_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            if (withBack) {
                buttons_->addWidget(back_);
            }
            buttons_->addStretch(1);
            buttons_->addWidget(main_);
        } else {
            // Shares of the width: one for back, two for the main button.
            back_->setMinimumWidth(0);
            main_->setMinimumWidth(0);
            // With the Ignored policy the label lengths have no effect and the stretch factors
            // alone divide the width. In a bar 360 px wide, the margins and the gap leave 300, so
            // back gets 100 and the main button 200. Without back, the main button fills the row.
            back_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            main_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            if (withBack) {
                buttons_->addWidget(back_, 1);
            }
            buttons_->addWidget(main_, 2);
        }
    }

    WizardNav nav_;
    WizardAction action_;
    bool wide_ = true;
    AppLabel* hint_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* main_ = nullptr;
    BusyIndicator* spinner_ = nullptr;
};

}  // namespace wizard_frame_detail

using namespace wizard_frame_detail;

// Creates the widgets of both arrangements once; arrange() then shows the side panel or the
// header. The step rows and the body are not made here but arrive through setNav() and setBody().
WizardFrame::WizardFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizardFrame"));
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    stepsPanel_ = new NavigationSurface(this);
    stepsPanel_->setObjectName(QStringLiteral("wizardStepsPanel"));
    stepsPanel_->setFixedWidth(stepsPanelWidth);
    auto* panelOuter = new QVBoxLayout(stepsPanel_);
    panelOuter->setContentsMargins(0, 0, 0, 0);
    auto* panelScroll = new QScrollArea(stepsPanel_);
    // The steps sit in their own scroll area, so a low window can still reach the last ones.
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the column do not paint a background, which lets the navigation surface
    // show through.
    panelScroll->viewport()->setAutoFillBackground(false);
    auto* panelColumn = new QWidget(panelScroll);
    panelColumn->setAutoFillBackground(false);
    auto* panelLayout = new QVBoxLayout(panelColumn);
    panelLayout->setContentsMargins(24, 40, 24, 24);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(new AppLogo(panelColumn), 0, Qt::AlignLeft);
    panelLayout->addSpacing(48);
    stepRows_ = new QVBoxLayout();
    stepRows_->setSpacing(4);
    panelLayout->addLayout(stepRows_);
    panelLayout->addStretch(1);
    panelScroll->setWidget(panelColumn);
    panelOuter->addWidget(panelScroll);
    root->addWidget(stepsPanel_);

    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    root->addLayout(column, 1);

    header_ = new NavigationSurface(this);
    header_->setObjectName(QStringLiteral("wizardHeader"));
    auto* headerLayout = new QVBoxLayout(header_);
    headerLayout->setContentsMargins(24, 16, 24, 16);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(new AppLogo(header_), 0, Qt::AlignLeft);
    headerText_ = new AppLabel(QString(), appFont(14, 600), &AppPalette::navigationForeground, header_);
    headerText_->setObjectName(QStringLiteral("wizardHeaderText"));
    // The text contains a step title, which must be shown as written and not be read as markup.
    headerText_->setTextFormat(Qt::PlainText);
    headerLayout->addWidget(headerText_);
    headerBar_ = new ProgressBar(header_);
    headerLayout->addWidget(headerBar_);
    column->addWidget(header_);

    content_ = new QScrollArea(this);
    content_->setObjectName(QStringLiteral("wizardContent"));
    content_->setWidgetResizable(true);
    content_->setFrameShape(QFrame::NoFrame);
    content_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(content_);
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(24, 24, 24, 24);
    auto* centre = new QHBoxLayout();
    centre->addStretch(1);
    auto* slotWidget = new QWidget(holder);
    slotWidget->setMaximumWidth(contentMaxWidth);
    slotWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bodySlot_ = new QVBoxLayout(slotWidget);
    bodySlot_->setContentsMargins(0, 0, 0, 0);
    // The factor of 100 against 1 on either side gives the body nearly the whole width until it
    // reaches contentMaxWidth; beyond that the two stretches share the rest and keep it centred.
    centre->addWidget(slotWidget, 100);
    centre->addStretch(1);
    rows->addLayout(centre);
    // Takes up the spare height, so a short body stays at the top.
    rows->addStretch(1);
    content_->setWidget(holder);
    column->addWidget(content_, 1);

    actionBar_ = new ActionBar(this);
    column->addWidget(actionBar_);

    // Puts the frame into one of its two arrangements before any resize event arrives.
    arrange(width());
    // Only the texts the frame looks up itself are renewed here. Step titles, the hint and the
    // main button's label come from the owner, which has to send them again in the new language.
    retranslateOnLanguageChange(this, [this] {
        refreshHeader();
        actionBar_->retranslate();
    });
}

// Replaces the whole navigation state; the last action is passed along unchanged, since the bar
// takes the two together.
void WizardFrame::setNav(WizardNav nav)
{
    nav_ = std::move(nav);
    rebuildSteps();
    refreshHeader();
    actionBar_->setState(nav_, action_);
}

void WizardFrame::setAction(WizardAction action)
{
    action_ = std::move(action);
    actionBar_->setState(nav_, action_);
}

// Puts the body into the slot, which makes it a child of the frame, and disposes of the one
// before. A null body leaves the slot empty.
void WizardFrame::setBody(QWidget* body)
{
    // Without this check, setting the same body again would schedule the widget in use for
    // deletion.
    if (body_ == body) {
        return;
    }
    if (body_) {
        // Hidden at once, so that the old and the new body do not share the slot until the
        // deletion happens. The deletion is deferred because the change may have been started by a
        // signal of the old body, whose code is then still running.
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    if (body_) {
        bodySlot_->addWidget(body_);
        body_->show();
    }
    // The scroll area outlives the bodies, so a new step would otherwise open at the position
    // where the last one was left.
    content_->verticalScrollBar()->setValue(0);
}

// Finds a place for the keyboard focus in a fixed order: a widget in the body that already has it
// keeps it, then the main button if it can be used, then the first usable control in the body. If
// none fits, the focus stays where it is.
void WizardFrame::focusStep()
{
    const QWidget* focused = QApplication::focusWidget();
    if (body_ && focused && body_->isAncestorOf(focused)) {
        return;
    }
    QPushButton* main = mainButton();
    // Visibility is asked relative to the frame, so the answer is right even before the window
    // itself is shown.
    if (main->isVisibleTo(this) && main->isEnabled()) {
        main->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!body_) {
        return;
    }
    // The focus chain is a ring that runs through the whole window. The walk therefore stops at
    // the first widget outside the body, or on coming back to the body itself.
    for (QWidget* next = body_->nextInFocusChain(); next != body_ && body_->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        // Tests the Tab bit, so widgets that take focus by click only are passed over.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(body_)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QPushButton* WizardFrame::backButton() const
{
    return actionBar_->back();
}

QPushButton* WizardFrame::mainButton() const
{
    return actionBar_->main();
}

// Asks whether the label itself is hidden within the header, not whether the header shows. In the
// wide arrangement the text is therefore still returned, and it is empty only outside the numbered
// steps.
QString WizardFrame::headerText() const
{
    return headerText_->isVisibleTo(header_) ? headerText_->text() : QString();
}

double WizardFrame::progress() const
{
    // Visibility is judged within the header here too; outside the steps the bar's old value is
    // not reported.
    return headerBar_->isVisibleTo(header_) ? headerBar_->value() : 0.0;
}

bool WizardFrame::stepRowTappable(int index) const
{
    // The range is checked first, so an index from outside, negative or too large, gives false and
    // reads no row.
    return index >= 0 && index < int(rows_.size()) && rows_[index]->tappable();
}

void WizardFrame::tapStepRow(int index)
{
    if (stepRowTappable(index)) {
        // Goes through the button's own click, and so through the same connection as a tap by the
        // user.
        rows_[index]->click();
    }
}

// Adjusts the number of rows to the titles and then updates all of them. Existing rows are reused,
// and rows are added and removed at the end only, so a row's position in rows_ always equals its
// index.
void WizardFrame::rebuildSteps()
{
    while (int(rows_.size()) > nav_.stepTitles.size()) {
        // Deleting the widget also takes it out of the layout; the pointer is dropped right after.
        delete rows_.back();
        rows_.pop_back();
    }
    while (int(rows_.size()) < nav_.stepTitles.size()) {
        auto* row = new StepRow(int(rows_.size()), stepsPanel_);
        // The index is captured by value, but the callback and the permission are read at the
        // click, so a reused row follows the latest navigation.
        connect(row, &QAbstractButton::clicked, this, [this, index = row->index()] {
            if (nav_.stepTap && stepRowTappable(index)) {
                nav_.stepTap(index);
            }
        });
        stepRows_->addWidget(row);
        rows_.push_back(row);
    }
    for (StepRow* row : rows_) {
        const int index = row->index();
        const bool current = index == nav_.currentIndex;
        // With the current index at 1 and the furthest at 3, rows 0, 2 and 3 can be tapped and row
        // 4 cannot. Only row 0 has the check mark then, as done means before the current step and
        // not visited.
        const bool tappable = bool(nav_.stepTap) && !current && index <= nav_.furthestIndex;
        row->setState(nav_.stepTitles.at(index), current, index < nav_.currentIndex, tappable);
    }
}

// Shows the counter and the bar only while the current index belongs to a title. At index 2 of 5
// titles the counter gets 3 of 5 and the bar 0.6; at index 5 both are hidden. An empty list hides
// them at index 0 as well, so the division never meets a count of zero.
void WizardFrame::refreshHeader()
{
    const int count = int(nav_.stepTitles.size());
    const bool inSteps = nav_.currentIndex < count;
    headerText_->setVisible(inSteps);
    headerBar_->setVisible(inSteps);
    if (inSteps) {
        const int n = nav_.currentIndex + 1;
        headerText_->setText(
            AppLocalizations::of(this).wizardStepOf(n, count, nav_.stepTitles.at(nav_.currentIndex)));
        headerBar_->setValue(double(n) / count);
    }
}

void WizardFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Uses the width from the event, which is the new size of the frame.
    arrange(event->size().width());
}

// The side panel and the header exclude each other: from wideFrom upwards, that width included,
// the panel shows, and below it the header. The action bar follows the same limit.
void WizardFrame::arrange(int width)
{
    wide_ = width >= wideFrom;
    stepsPanel_->setVisible(wide_);
    header_->setVisible(!wide_);
    actionBar_->setWide(wide_);
}
