/*
 * Shows one wizard step at a time inside a frame, driven by a FirstRunFlow. A change of the flow
 * or of the language leads to refresh, which builds a new body if the step differs from the one
 * shown, brings the body up to date and gives the frame a new nav and action. Input travels the
 * other way: cards, step widgets and the frame's callbacks call the flow, or start a coroutine
 * that saves the language or restores a backup and then tells the flow. The selected card is thus
 * drawn from the state, not from the tap.
 */
#include "features/setup/ui/first_run_wizard.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/retranslate.h"
#include "features/backup/ui/backup_dialogs.h"
#include "features/settings/domain/language_preference.h"
#include "features/setup/ui/settings_step.h"
#include "features/setup/ui/wizard_frame.h"
#include "features/setup/ui/workspace_step.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QCoroFuture>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

// The codes must equal those of the language cards, which are compared with this result to find
// the selected one. Polish leaves the switch and shares the last return, so every path gives a
// code.
QString languageCode(AppLanguage language)
{
    switch (language) {
    case AppLanguage::ru:
        return QStringLiteral("ru");
    case AppLanguage::uk:
        return QStringLiteral("uk");
    case AppLanguage::pl:
        break;
    }
    return QStringLiteral("pl");
}

// Moves each channel, alpha included, in a straight line: t = 0 gives from, t = 1 gives to, and
// red going from 0.2 to 0.6 is 0.4 at t = 0.5. Expects t between 0 and 1, as a channel outside
// that range is no valid colour.
QColor mix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// A tappable card with a radio mark; announced as a checkable button with its selected state.
// A tap never changes that state itself: the owner does.
class ChoiceCard final : public QAbstractButton {
public:
    // An empty icon name is allowed: no icon is painted and the text starts further left.
    ChoiceCard(QString icon, QWidget* parent) : QAbstractButton(parent), icon_(std::move(icon))
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The animation runs over the share of the selected look, not over a colour, so one value
        // drives fill, border colour and border width together.
        look_.setDuration(200);
        look_.setStartValue(0.0);
        look_.setEndValue(1.0);
        connect(&look_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            selectedness_ = value.toReal();
            update();
        });
        connect(this, &QAbstractButton::toggled, this, [this](bool on) {
            // Stopping first makes start() begin at the proper end for the new direction: 0 up to
            // 1 when switched on, 1 down to 0 when switched off, even if an earlier run was still
            // going.
            look_.stop();
            look_.setDirection(on ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
            look_.start();
        });
    }

    void setTexts(const QString& title, const QString& subtitle)
    {
        // The title is kept as the button's own text and read back by paintEvent; the subtitle has
        // no place in the base class and gets a field.
        setText(title);
        subtitle_ = subtitle;
        setAccessibleName(title);
        setAccessibleDescription(subtitle);
        // Another subtitle may wrap to another number of lines, so the layout has to ask for the
        // height again.
        updateGeometry();
        update();
    }

    // Without the animation: the first look of a new card.
    void setSelectedAtOnce(bool selected)
    {
        // Blocking the signals keeps toggled from starting the animation, which is why
        // selectedness_ has to be set by hand below.
        const QSignalBlocker quiet(this);
        setChecked(selected);
        selectedness_ = selected ? 1.0 : 0.0;
        update();
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // The width left for wrapping: at 420 without an icon it is 420 - 20 - 56 = 344.
        // paintEvent has 4 pixels more, 348, so a subtitle does not need more lines there than
        // were measured here. The floor of 80 keeps the measuring width usable on a very narrow
        // card.
        const int textWidth = std::max(80, width - textLeft() - 56);
        int height = QFontMetrics(appFont(16, 600)).height();
        if (!subtitle_.isEmpty()) {
            height += 4 + QFontMetrics(appFont(14))
                              .boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, subtitle_)
                              .height();
        }
        // 32 is the space above and below the text, 16 each. A title 20 high without a subtitle
        // needs 52 and gets the minimum of 64; with one subtitle line of 18 the card is 20 + 4 +
        // 18 + 32 = 74 high.
        return std::max(64, height + 32);
    }
    [[nodiscard]] QSize sizeHint() const override { return {420, heightForWidth(420)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {200, 64}; }

protected:
    // The base class calls this on a click to toggle a checkable button. Left empty, it keeps the
    // checked state as it was while clicked is still emitted, so the mark moves only when the
    // owner calls setChecked.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal t = selectedness_;
        // The border grows from 1 to 2 pixels with the selection. The box is inset by half of
        // that, because a pen draws to both sides of its path and the outer half would otherwise
        // be cut off at the widget's edge.
        const qreal borderWidth = 1 + t;
        const QRectF box = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
        QPainterPath shape;
        shape.addRoundedRect(box, 12, 12);
        painter.fillPath(shape, mix(palette.surface, palette.tint, t));
        // The hover tint is laid over the fill and left out on a selected card, which has its own
        // tint.
        if (underMouse() && !isChecked()) {
            QColor hover = palette.text;
            hover.setAlphaF(0.04F);
            painter.fillPath(shape, hover);
        }
        painter.setPen(QPen(mix(palette.border, palette.accent, t), borderWidth));
        painter.drawPath(shape);

        // Text, icon and mark change colour at once with the checked state; only the fill and the
        // border follow the animation.
        const QColor foreground = isChecked() ? palette.onTint : palette.text;
        if (!icon_.isEmpty()) {
            paintAppIcon(painter, QRectF(16, (height() - 28) / 2.0, 28, 28), icon_, isChecked() ? palette.accent : palette.mutedText);
        }
        const int left = textLeft();
        // The radio mark begins 40 pixels from the right edge, so the text ends 12 pixels before
        // it.
        const int right = width() - 52;
        painter.setPen(foreground);
        painter.setFont(appFont(16, 600));
        const int titleHeight = painter.fontMetrics().height();
        int subtitleHeight = 0;
        if (!subtitle_.isEmpty()) {
            // The same measure as in heightForWidth, with the gap of 4 counted in. A change to the
            // fonts, the gap or the wrapping has to be made in both places, or the text no longer
            // fits the card.
            subtitleHeight = 4 + QFontMetrics(appFont(14))
                                     .boundingRect(QRect(0, 0, right - left, 1000), Qt::TextWordWrap, subtitle_)
                                     .height();
        }
        // Centres title and subtitle as one block: in a card 74 high with a title of 20 and a
        // subtitle part of 22, it starts at (74 - 42) / 2 = 16.
        const int top = (height() - titleHeight - subtitleHeight) / 2;
        painter.drawText(QRect(left, top, right - left, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (!subtitle_.isEmpty()) {
            painter.setPen(isChecked() ? palette.onTint : palette.mutedText);
            painter.setFont(appFont(14));
            painter.drawText(QRect(left, top + titleHeight + 4, right - left, subtitleHeight), Qt::TextWordWrap, subtitle_);
        }

        // The radio mark.
        const QRectF ring(width() - 40, (height() - 22) / 2.0, 22, 22);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(isChecked() ? palette.accent : palette.mutedText, 2));
        // Inset by 1, half the pen, so that the ring's stroke stays within its 22 pixels.
        painter.drawEllipse(ring.adjusted(1, 1, -1, -1));
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.accent);
            // Inset by 6 on each side, which leaves a dot 10 pixels wide inside the ring.
            painter.drawEllipse(ring.adjusted(6, 6, -6, -6));
        }
        // The focus ring is the application's, shown unless a click gave the focus.
    }

    void enterEvent(QEnterEvent* event) override
    {
        // The hover tint depends on underMouse(), so the card is repainted on entering and again
        // on leaving.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    // With an icon the text starts at 60: 16 of margin, 28 of icon and 16 of gap.
    [[nodiscard]] int textLeft() const { return icon_.isEmpty() ? 20 : 60; }

    QString icon_;
    QString subtitle_;
    // How far the card looks selected, from 0 to 1. It serves painting only and lags behind
    // isChecked() while the animation runs.
    qreal selectedness_ = 0;
    QVariantAnimation look_;
};

AppLabel* bodyText(const char* name, const QFont& font, AppLabel::ColorRole role, QWidget* parent)
{
    auto* label = new AppLabel(QString(), font, role, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    // Plain text, so that a name the user typed, as on the closing view, is shown as it is and not
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The language step: the three languages, each named in itself.
class LanguageChoice final : public QWidget {
public:
    LanguageChoice(std::function<void(const QString&)> select, QWidget* parent)
        : QWidget(parent), select_(std::move(select))
    {
        setObjectName(QStringLiteral("wizardLanguageStep"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        // The same in every language: the user may not read the one in effect.
        auto* title = bodyText("wizardLanguageTitle", appFont(22, 700), &AppPalette::text, this);
        title->setText(QStringLiteral("Wybierz język\nОберіть мову\nВыберите язык"));
        column->addWidget(title);
        column->addSpacing(8);
        const std::pair<const char*, const char*> languages[] = {
            {"pl", "Polski"}, {"uk", "Українська"}, {"ru", "Русский"}};
        for (const auto& [code, name] : languages) {
            // No icon, and below no subtitle either: such a card shows the language name alone.
            auto* card = new ChoiceCard(QString(), this);
            card->setObjectName(QStringLiteral("wizardLanguage-%1").arg(QLatin1String(code)));
            card->setTexts(QString::fromUtf8(name), QString());
            const QString languageCode = QString::fromLatin1(code);
            // The tap only passes on the code. The mark moves in retranslate, once the language in
            // effect has changed.
            connect(card, &QAbstractButton::clicked, this, [this, languageCode] { select_(languageCode); });
            column->addWidget(card);
            cards_.emplace_back(languageCode, card);
        }
        column->addSpacing(4);
        note_ = bodyText("wizardLanguageNote", appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, this);
        column->addWidget(note_);
        error_ = bodyText("wizardLanguageError", appTextFont(AppTextRole::bodyMedium), &AppPalette::error, this);
        // Hidden until the wizard's refresh passes on an error from the flow.
        error_->hide();
        column->addWidget(error_);
        retranslateOnLanguageChange(this, [this] { retranslate(); });
        retranslate();
        for (const auto& [cardCode, card] : cards_) {
            card->setSelectedAtOnce(cardCode == languageCode(appLanguageInEffect()));
        }
    }

    void setLanguageError(bool shown) { error_->setVisible(shown); }

private:
    // Runs on each language change, so it also moves the mark: with Ukrainian in effect the card
    // "uk" is checked and the other two are unchecked. The title and the language names are left
    // alone, as they are the same in every language.
    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        note_->setText(texts.wizardLanguageNote());
        error_->setText(texts.wizardLanguageSaveFailed());
        const QString inEffect = languageCode(appLanguageInEffect());
        for (const auto& [code, card] : cards_) {
            card->setChecked(code == inEffect);
        }
    }

    std::function<void(const QString&)> select_;
    // Each card with its code. The cards are children of this widget, so the pointers own nothing.
    std::vector<std::pair<QString, ChoiceCard*>> cards_;
    AppLabel* note_;
    AppLabel* error_;
};

// The start step: an empty workspace or one restored from a backup file.
class StartChoiceView final : public QWidget {
public:
    // Takes the choice made so far, so that a user who comes back to this step finds it still
    // marked.
    StartChoiceView(std::optional<StartChoice> choice, std::function<void(StartChoice)> change, QWidget* parent)
        : QWidget(parent), change_(std::move(change))
    {
        setObjectName(QStringLiteral("wizardStartStep"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        title_ = bodyText("wizardStartTitle", appFont(22, 700), &AppPalette::text, this);
        column->addWidget(title_);
        column->addSpacing(8);
        fresh_ = new ChoiceCard(QStringLiteral("database-plus"), this);
        fresh_->setObjectName(QStringLiteral("wizardStartFresh"));
        restore_ = new ChoiceCard(QStringLiteral("backup-restore"), this);
        restore_->setObjectName(QStringLiteral("wizardStartRestore"));
        column->addWidget(fresh_);
        column->addWidget(restore_);
        // The choice goes to the owner, and comes back through setChoice if it was accepted.
        connect(fresh_, &QAbstractButton::clicked, this, [this] { change_(StartChoice::fresh); });
        connect(restore_, &QAbstractButton::clicked, this, [this] { change_(StartChoice::restore); });
        // Without a choice both comparisons are false, and neither card is marked.
        fresh_->setSelectedAtOnce(choice == StartChoice::fresh);
        restore_->setSelectedAtOnce(choice == StartChoice::restore);
        retranslateOnLanguageChange(this, [this] { retranslate(); });
        retranslate();
    }

    // Called on every refresh, also when nothing changed: setChecked with the present value emits
    // no toggled and so starts no animation. The two cards are kept exclusive here, by comparing
    // both with one value.
    void setChoice(std::optional<StartChoice> choice)
    {
        fresh_->setChecked(choice == StartChoice::fresh);
        restore_->setChecked(choice == StartChoice::restore);
    }

private:
    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        title_->setText(texts.wizardStartTitle());
        fresh_->setTexts(texts.wizardStartFresh(), texts.wizardStartFreshNote());
        restore_->setTexts(texts.wizardStartRestore(), texts.wizardStartRestoreNote());
    }

    std::function<void(StartChoice)> change_;
    AppLabel* title_;
    ChoiceCard* fresh_;
    ChoiceCard* restore_;
};

// The closing view.
class DoneView final : public QWidget {
public:
    DoneView(QString companyName, bool settingsError, QWidget* parent)
        : QWidget(parent), companyName_(std::move(companyName))
    {
        setObjectName(QStringLiteral("wizardDone"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 24, 0, 0);
        column->setSpacing(12);
        mark_ = new QLabel(this);
        mark_->setFixedSize(56, 56);
        column->addWidget(mark_);
        title_ = bodyText("wizardDoneTitle", appFont(26, 700), &AppPalette::text, this);
        column->addWidget(title_);
        workshop_ = bodyText("wizardDoneWorkshop", appTextFont(AppTextRole::bodyLarge), &AppPalette::text, this);
        // An empty name hides the whole line, as its sentence is built around the name.
        workshop_->setVisible(!companyName_.isEmpty());
        column->addWidget(workshop_);
        error_ = new ErrorBanner(QString(), this);
        error_->setObjectName(QStringLiteral("wizardDoneSettingsError"));
        error_->setVisible(settingsError);
        column->addWidget(error_);
        tourNote_ = bodyText("wizardDoneTourNote", appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, this);
        column->addWidget(tourNote_);
        retranslate();
        paintMark();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // The language change renews the texts. The mark is a finished pixmap with the accent
        // colour drawn into it, so a new palette or style does not reach it unless it is painted
        // again.
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
        } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
            paintMark();
        }
        QWidget::changeEvent(event);
    }

private:
    void paintMark()
    {
        // The pixel ratio is passed along so that the icon is drawn sharp on scaled displays.
        mark_->setPixmap(appIconPixmap(u"check-circle", 56, AppPalette::of(this).accent, devicePixelRatioF()));
    }

    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        title_->setText(texts.wizardDoneTitle());
        workshop_->setText(texts.wizardDoneWorkshop(companyName_));
        error_->setMessage(texts.wizardDoneSettingsFailed());
        tourNote_->setText(texts.wizardDoneTourNote());
    }

    QString companyName_;
    QLabel* mark_;
    AppLabel* title_;
    AppLabel* workshop_;
    ErrorBanner* error_;
    AppLabel* tourNote_;
};

}  // namespace

// The flow and the frame are children of the wizard and go with it. The connections are made
// before the first refresh, which builds the first step; later ones come from the flow, from a
// language change or from the settings step.
FirstRunWizard::FirstRunWizard(PageContext context, QWidget* parent)
    : QWidget(parent), context_(context), flow_(new FirstRunFlow(this)), frame_(new WizardFrame(this))
{
    setObjectName(QStringLiteral("firstRunWizard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    connect(flow_, &FirstRunFlow::changed, this, &FirstRunWizard::refresh);
    retranslateOnLanguageChange(this, [this] { refresh(); });
    refresh();
}

void FirstRunWizard::refresh()
{
    // Taken before showStep, which sets shown_ to the present step; the focus decision at the end
    // still needs to know.
    const bool stepChanged = shown_ != flow_->step();
    if (stepChanged) {
        showStep();
    }
    // These views are told apart with dynamic_cast because they lack Q_OBJECT, which qobject_cast
    // requires. The other steps take nothing from the flow after they are built.
    if (auto* language = dynamic_cast<LanguageChoice*>(body_.data())) {
        language->setLanguageError(flow_->languageError());
    } else if (auto* start = dynamic_cast<StartChoiceView*>(body_.data())) {
        start->setChoice(flow_->startChoice());
    }
    // Both are built anew each time, because their labels depend on the language and their
    // callbacks on the state of the flow and of the settings step.
    frame_->setNav(nav());
    frame_->setAction(action());
    // Focus moves only with the step. Tapping a card also ends up here, and moving the focus then
    // would take it away from that card. While the wizard is still being constructed it is not
    // visible and the focus is left alone.
    if (stepChanged && isVisible()) {
        frame_->focusStep();
    }
}

// Builds the body for the flow's step from what the flow holds, so returning to a step gives a new
// widget with the earlier answers. Bodies are made without a parent and handed to the frame at the
// end.
void FirstRunWizard::showStep()
{
    shown_ = flow_->step();
    // Cleared on every change of step and set again only for the settings step, so nav and action
    // do not ask a step that was left whether it is busy.
    settingsStep_ = nullptr;
    QWidget* body = nullptr;
    switch (flow_->step()) {
    case WizardStep::language:
        body = new LanguageChoice([this](const QString& code) { selectLanguage(code); }, nullptr);
        break;
    case WizardStep::start:
        body = new StartChoiceView(flow_->startChoice(), [this](StartChoice choice) { flow_->choose(choice); }, nullptr);
        break;
    case WizardStep::workspace: {
        // Starts from the last confirmed profile, if there is one. Its confirmed signal stores the
        // new profile and moves the flow on.
        auto* step = new WorkspaceStep(flow_->draft(), nullptr);
        connect(step, &WorkspaceStep::confirmed, flow_, &FirstRunFlow::confirmProfile);
        body = step;
        break;
    }
    case WizardStep::settings: {
        // The flow reaches this step only through a confirmed profile.
        auto* step = new SettingsStep(context_.container, flow_->draft().value_or(WorkspaceProfile{}), nullptr);
        // Being busy is known to the step alone and not to the flow, so it needs its own way to
        // refresh.
        connect(step, &SettingsStep::busyChanged, this, &FirstRunWizard::refresh);
        connect(step, &SettingsStep::finished, flow_, &FirstRunFlow::finishSettings);
        settingsStep_ = step;
        body = step;
        break;
    }
    case WizardStep::done:
        // Without a draft the name is empty, and the closing view leaves out its line.
        body = new DoneView(flow_->draft() ? flow_->draft()->companyName : QString(), flow_->settingsError(), nullptr);
        break;
    }
    // Kept for refresh and action, which find out from it which view they are dealing with.
    body_ = body;
    frame_->setBody(body);
}

WizardNav FirstRunWizard::nav() const
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    WizardNav nav;
    // The titles stand in the order of WizardStep, because the indices below count in the same
    // order. On done the current index is 4, one past the last title.
    nav.stepTitles = {texts.wizardStepLanguage(), texts.wizardStepStart(), texts.wizardStepWorkspace(),
                      texts.wizardStepSettings()};
    nav.currentIndex = stepIndex(flow_->step());
    nav.furthestIndex = stepIndex(flow_->furthest());
    if (flow_->canGoBack()) {
        // Set only when going back is allowed. The callback holds the flow's pointer, which lives
        // as long as the wizard.
        nav.back = [flow = flow_] { flow->back(); };
    }
    // The flow does not know that a workspace is being created, so the settings step is asked. A
    // jump at that moment would replace the step whose work is still running.
    const bool creating = settingsStep_ && settingsStep_->busy();
    if (flow_->canJump() && !creating) {
        nav.stepTap = [flow = flow_](int index) { flow->jumpTo(index); };
    }
    return nav;
}

// Chooses the label and the effect of the main button for the present step. An action left unset
// means that the step cannot be completed now.
WizardAction FirstRunWizard::action()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    WizardAction action;
    switch (flow_->step()) {
    case WizardStep::language:
        action.label = texts.wizardNext();
        action.action = [this] { confirmLanguage(); };
        break;
    case WizardStep::start: {
        const std::optional<StartChoice>& choice = flow_->startChoice();
        action.label = choice == StartChoice::restore ? texts.wizardPickBackup() : texts.wizardNext();
        // Three cases: no choice gives a hint and no action, a choice gives its action, and a
        // running restore gives neither, so that a second restore cannot be started over the
        // first.
        if (!choice) {
            action.hint = texts.wizardChooseOption();
        } else if (!flow_->restoring()) {
            if (*choice == StartChoice::restore) {
                action.action = [this] { restore(); };
            } else {
                action.action = [flow = flow_] { flow->goTo(WizardStep::workspace); };
            }
        }
        break;
    }
    case WizardStep::workspace:
        action.label = texts.wizardNext();
        if (auto* step = qobject_cast<WorkspaceStep*>(body_.data())) {
            // This does not move the flow itself: the next step comes only when the widget emits
            // confirmed.
            action.action = [step] { step->next(); };
        }
        break;
    case WizardStep::settings:
        action.label = texts.wizardCreate();
        if (SettingsStep* step = settingsStep_) {
            // Here too the flow moves on only with the step's finished signal; until then the busy
            // state is passed to the button.
            action.action = [step] { step->create(); };
            action.busy = step->busy();
        }
        break;
    case WizardStep::done:
        action.label = texts.wizardStartWork();
        // Leaves the wizard for the dashboard; the result of the navigation is not used.
        action.action = [this] { static_cast<void>(context_.router.go(AppRoutes::dashboard)); };
        break;
    }
    return action;
}

// Takes the code by value: the string belongs to a card's callback, and that card may be gone
// before the save ends.
QCoro::Task<> FirstRunWizard::selectLanguage(QString code)
{
    // The wizard can be destroyed while the save is awaited. The guarded pointer becomes null
    // then, and is checked before any member is touched again.
    const QPointer<FirstRunWizard> self(this);
    const int ticket = flow_->beginLanguageSave();
    bool failed = false;
    try {
        QFuture<void> storing = context_.container.read(selectedLocaleProvider).select(QLocale(code));
        co_await storing;
    } catch (const AppFailure&) {
        // An expected failure is only shown to the user. Any other error is shown in the same way,
        // but reported as well.
        failed = true;
    } catch (...) {
        reportUnexpected(std::current_exception(), "FirstRunWizard::selectLanguage");
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Ignored if another save has begun since: after quick taps on two cards only the second can
    // show an error.
    flow_->endLanguageSave(ticket, failed);
}

// Stores the language in effect even if no card was tapped, then moves to the start step whether
// or not the save worked: a failed save is told but does not hold the user back.
QCoro::Task<> FirstRunWizard::confirmLanguage()
{
    const QPointer<FirstRunWizard> self(this);
    // A save of an earlier tap must not show its outcome over this one.
    const int ticket = flow_->beginLanguageSave();
    bool failed = false;
    try {
        // The catalogue in effect, not the system's own code: that is what the user sees.
        QFuture<void> storing =
            context_.container.read(selectedLocaleProvider).select(QLocale(languageCode(appLanguageInEffect())));
        co_await storing;
    } catch (const AppFailure&) {
        failed = true;
    } catch (...) {
        reportUnexpected(std::current_exception(), "FirstRunWizard::confirmLanguage");
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Passes false even after a failure, because this step is about to be left. The message goes
    // to the snack bar, and coming back to the step does not show an old error.
    flow_->endLanguageSave(ticket, false);
    if (failed) {
        showSnackBar(this, AppLocalizations::of(this).wizardLanguageSaveFailed());
    }
    flow_->goTo(WizardStep::start);
}

QCoro::Task<> FirstRunWizard::restore()
{
    const QPointer<FirstRunWizard> self(this);
    // Set before the file is picked: the refresh it causes takes away the way back, the step list
    // and the main action for as long as the restore runs.
    flow_->setRestoring(true);
    QFuture<void> restoring = pickAndRestoreBackup(this, context_.container);
    co_await restoring;
    // The wizard may be gone when the restore ends, so the flow, its child, is touched only after
    // this check.
    if (!self) {
        co_return;
    }
    // Gives the navigation and the action back, with the restore choice still marked, so the user
    // can try again or choose the empty workspace.
    flow_->setRestoring(false);
}
