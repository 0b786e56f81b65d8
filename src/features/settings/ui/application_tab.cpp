/*
 * Builds the application tab from three sections that save each choice as soon as it is made. A
 * choice field or switch reports the choice, the section builds the complete new value from the
 * notifier's current state, and saveLatest starts the store and waits for it. The way back is
 * separate: the look and the work rules are redrawn from their notifiers' changed signals, the
 * language box when the interface is retranslated. Each section numbers its own saves, so a
 * failure in one leaves the banners of the others alone.
 */
#include "features/settings/ui/application_tab.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/retranslate.h"
#include "features/settings/domain/appearance.h"
#include "features/settings/domain/language_preference.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/settings/ui/language_names.h"
#include "features/settings/ui/switch_line.h"
#include "features/settings/ui/work_rule_fields.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QCoroFuture>
#include <QCoroTask>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The object name goes to the inner input, not to the field around it, so a lookup by name finds
// the combo box itself. The label stays empty until the section's retranslate sets it.
AppChoiceField* choiceField(const char* name, QWidget* parent)
{
    auto* field = new AppChoiceField(QString(), parent);
    field->input()->setObjectName(QString::fromLatin1(name));
    field->setMaximumWidth(320);
    return field;
}

ErrorBanner* hiddenBanner(const char* name, QWidget* parent)
{
    auto* banner = new ErrorBanner(QString(), parent);
    banner->setObjectName(QString::fromLatin1(name));
    banner->hide();
    return banner;
}

// Only the latest change of a section may set its banner; an overtaken one says nothing.
class ChangeCounter {
public:
    // Counts up before returning, so the first change is 1 and 0 is never handed out. If change 1
    // fails after change 2 has begun, isLatest(1) compares 1 with 2 and the failure stays silent.
    quint64 next() { return ++latest_; }
    [[nodiscard]] bool isLatest(quint64 change) const { return change == latest_; }

private:
    quint64 latest_ = 0;
};

// A section whose choices save at once. The banner under it, the last item after a spacer,
// shows the failure of the latest save only.
class SavingSection : public QWidget {
protected:
    // Leaves saveBanner_ null: a derived constructor has to create the banner and add it behind
    // its spacer before anything calls setSaveError or saveLatest.
    SavingSection(Container& container, QWidget* parent) : QWidget(parent), container_(container) {}

    // Finds the spacer by position, as the last item but one. With a box, a spacer and the banner
    // the count is 3 and index 1 is the spacer. Anything added after the banner would shift this,
    // and spacerItem() returns null for an item that is no spacer.
    void setSaveError(bool shown)
    {
        saveBanner_->setVisible(shown);
        layout()->itemAt(layout()->count() - 2)->spacerItem()->changeSize(0, shown ? 16 : 0);
        // A layout does not notice that a spacer's size has changed; without this the old gap
        // would stay.
        layout()->invalidate();
    }

    // Runs one save and turns its outcome into the banner. The coroutine starts at once and goes
    // on after the caller drops the task, so the section may be destroyed during the wait. The
    // function is taken by value to live in the coroutine's own frame; the text in where is only
    // pointed to and has to outlast the save, as a literal does.
    QCoro::Task<> saveLatest(std::function<QFuture<void>()> start, const char* where)
    {
        const QPointer<SavingSection> self(this);
        // Numbered before the store starts, so an earlier save still under way is overtaken from
        // here on, and its failure can no longer bring back the banner hidden below.
        const quint64 change = changes_.next();
        setSaveError(false);
        try {
            // Called inside the try, so a failure thrown while starting is handled like one that
            // comes through the future.
            QFuture<void> saving = start();
            co_await saving;
        } catch (const AppFailure&) {
            // The pointer is tested first because the counter belongs to the section and is gone
            // with it.
            if (self && self->changes_.isLatest(change)) {
                self->setSaveError(true);
            }
        } catch (...) {
            // Reported even when the section is gone or the save was overtaken; only the banner
            // depends on those. An AppFailure is an expected outcome and shows just the banner.
            reportUnexpected(std::current_exception(), where);
            if (self && self->changes_.isLatest(change)) {
                self->setSaveError(true);
            }
        }
    }

    Container& container_;
    ErrorBanner* saveBanner_ = nullptr;

private:
    ChangeCounter changes_;
};

// Listens to no notifier: a stored choice comes back as a language change, and retranslate then
// sets the box.
class LanguageSection final : public SavingSection {
public:
    LanguageSection(Container& container, QWidget* parent) : SavingSection(container, parent)
    {
        setObjectName(QStringLiteral("languageSection"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        box_ = choiceField("appLanguageBox", this);
        QList<AppChoiceOption> languages;
        // Filled once, since a language's own name depends on its code alone and not on the
        // interface language.
        for (const QString& code : supportedAppLocales()) {
            languages.push_back({languageNativeName(code), code});
        }
        box_->setOptions(languages);
        column->addWidget(box_);
        saveBanner_ = hiddenBanner("appLanguageSaveError", this);
        // An empty spacer that looks idle but is the one setSaveError widens to 16 when the banner
        // appears.
        column->addSpacing(0);
        column->addWidget(saveBanner_);
        connect(box_, &AppChoiceField::chosen, this, [this](const QVariant& code) { select(code.toString()); });
        retranslateOnLanguageChange(this, [this] { retranslate(); });
        retranslate();
    }

private:
    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        box_->setLabel(texts.appLanguageLabel());
        saveBanner_->setMessage(texts.appLanguageSaveFailed());
        // The language in which the interface is shown now, chosen or followed from the system.
        box_->setCurrentValue(texts.localeName());
    }

    // The code is copied into the function handed on, so it does not depend on the field's value
    // staying alive.
    QCoro::Task<> select(QString code)
    {
        return saveLatest([this, code] { return container_.read(selectedLocaleProvider).select(QLocale(code)); },
            "LanguageSection::select");
    }

    AppChoiceField* box_;
};

// Theme and menu placement are stored together as one Appearance and share one counter and banner.
// If a theme save fails after a menu save has begun, only the menu save's outcome can show.
class AppearanceSection final : public SavingSection {
public:
    AppearanceSection(Container& container, QWidget* parent) : SavingSection(container, parent)
    {
        setObjectName(QStringLiteral("appearanceSection"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        themeBox_ = choiceField("themeBox", this);
        column->addWidget(themeBox_);
        column->addSpacing(16);
        menuBox_ = choiceField("menuPlacementBox", this);
        column->addWidget(menuBox_);
        saveBanner_ = hiddenBanner("lookSaveError", this);
        column->addSpacing(12);
        column->addWidget(saveBanner_);

        AppearanceNotifier& appearance = container_.read(appearanceProvider);
        connect(&appearance, &AppearanceNotifier::changed, this, &AppearanceSection::showAppearance);
        // The option values are the enum's integers set in retranslate, hence the cast back. The
        // new value is built from the state at the moment of the choice, not from what the section
        // showed at construction.
        connect(themeBox_, &AppChoiceField::chosen, this, [this](const QVariant& value) {
            const auto theme = static_cast<AppThemeName>(value.toInt());
            select(container_.read(appearanceProvider).state().copyWith(theme));
        });
        connect(menuBox_, &AppChoiceField::chosen, this, [this](const QVariant& value) {
            const auto placement = static_cast<NavigationPlacement>(value.toInt());
            // The empty first argument leaves the theme as it is, so only the placement changes.
            select(container_.read(appearanceProvider).state().copyWith(std::nullopt, placement));
        });
        retranslateOnLanguageChange(this, [this] { retranslate(); });
        // The options have to exist before showAppearance picks one of them. The signal tells only
        // of later changes, so the first state is shown by hand.
        retranslate();
        showAppearance(appearance.state());
        // Brings the spacer from its initial 12 down to 0, the height it has while the banner is
        // hidden.
        setSaveError(false);
    }

private:
    // These option names are translated, so the lists are rebuilt on each language change, unlike
    // the language names above.
    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        themeBox_->setLabel(texts.themeLabel());
        themeBox_->setOptions({{texts.themeGraphite(), static_cast<int>(AppThemeName::graphite)},
                               {texts.themeNavy(), static_cast<int>(AppThemeName::navy)},
                               {texts.themeNight(), static_cast<int>(AppThemeName::night)}});
        menuBox_->setLabel(texts.menuPlacementLabel());
        menuBox_->setOptions({{texts.menuPlacementSide(), static_cast<int>(NavigationPlacement::side)},
                              {texts.menuPlacementTop(), static_cast<int>(NavigationPlacement::top)}});
        saveBanner_->setMessage(texts.lookSaveFailed());
    }

    void showAppearance(const Appearance& appearance)
    {
        themeBox_->setCurrentValue(static_cast<int>(appearance.theme));
        menuBox_->setCurrentValue(static_cast<int>(appearance.navigation));
    }

    QCoro::Task<> select(Appearance appearance)
    {
        return saveLatest([this, appearance] { return container_.read(appearanceProvider).select(appearance); },
            "AppearanceSection::select");
    }

    AppChoiceField* themeBox_;
    AppChoiceField* menuBox_;
};

// Shows one of three states: while loading, a disabled switch that is off; after a failed load,
// the banner with its retry button; with rules present, the switch and the amounts choice.
class WorkRulesSection final : public SavingSection {
public:
    WorkRulesSection(Container& container, QWidget* parent) : SavingSection(container, parent)
    {
        setObjectName(QStringLiteral("workRulesSection"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        heading_ = new AppLabel(QString(), appTextFont(AppTextRole::titleMedium), &AppPalette::text, this);
        heading_->setObjectName(QStringLiteral("workRulesHeading"));
        column->addWidget(heading_);
        column->addSpacing(8);

        loadFailed_ = new QWidget(this);
        loadFailed_->setObjectName(QStringLiteral("workRulesLoadFailed"));
        auto* failedRow = new QHBoxLayout(loadFailed_);
        failedRow->setContentsMargins(0, 0, 0, 0);
        failedRow->setSpacing(12);
        loadBanner_ = new ErrorBanner(QString(), loadFailed_);
        failedRow->addWidget(loadBanner_, 1);
        retry_ = new QPushButton(loadFailed_);
        retry_->setObjectName(QStringLiteral("workRulesRetry"));
        setAppButtonKind(retry_, AppButtonKind::text);
        failedRow->addWidget(retry_, 0, Qt::AlignVCenter);
        column->addWidget(loadFailed_);

        rules_ = new WorkRuleFields(this);
        column->addWidget(rules_);

        saveBanner_ = hiddenBanner("workRuleSaveError", this);
        column->addSpacing(0);
        column->addWidget(saveBanner_);

        WorkspaceSettingsNotifier& settings = container_.read(workspaceSettingsProvider);
        connect(&settings, &AsyncNotifierSignals::changed, this, &WorkRulesSection::refresh);
        // Only invalidates the notifier. The section itself changes when the notifier's changed
        // signal leads to refresh.
        connect(retry_, &QPushButton::clicked, this,
                [this] { container_.read(workspaceSettingsProvider).invalidate(); });
        connect(rules_, &WorkRuleFields::amountsChosen, this, &WorkRulesSection::chooseBasis);
        connect(rules_, &WorkRuleFields::statusesClicked, this, [this](bool on) {
            if (const auto current = container_.read(workspaceSettingsProvider).state().value) {
                save(current->copyWith(on));
            } else {
                // Without rules there is nothing to build a new value on, so the click is undone:
                // refresh switches the line off again.
                refresh();
            }
        });
        retranslateOnLanguageChange(this, [this] { retranslate(); });
        retranslate();
        refresh();
    }

private:
    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        heading_->setText(texts.workRulesHeading());
        loadBanner_->setMessage(texts.workRulesLoadFailed());
        retry_->setText(texts.listRetry());
        saveBanner_->setMessage(texts.workRuleSaveFailed());
    }

    // Derives the whole section from the notifier's state, so it can be called at any time and in
    // any order with the other updates.
    void refresh()
    {
        const AsyncValue<WorkspaceSettings>& state = container_.read(workspaceSettingsProvider).state();
        const std::optional<WorkspaceSettings>& settings = state.value;
        // A load counts as failed only when there are no rules, none are on the way and an error
        // is set. With an error but old rules still held, the controls stay usable; with an error
        // and a new load running, the switch is shown disabled instead of the banner.
        const bool failed = !settings && !state.isLoading && state.hasError();
        loadFailed_->setVisible(failed);
        SwitchLine* statuses = rules_->statusesLine();
        statuses->setVisible(!failed);
        statuses->setEnabled(settings.has_value());
        statuses->setChecked(settings ? settings->showOrderStatuses : false);
        rules_->amountsBlock()->setVisible(!failed && settings.has_value());
        // With no rules the selection is cleared, so no basis looks chosen.
        rules_->amountsChoice()->setSelected(settings ? std::optional(settings->reportAmounts) : std::nullopt);
    }

    // Choosing the basis already in force starts no save. The empty first argument keeps
    // showOrderStatuses as it is.
    void chooseBasis(AmountBasis basis)
    {
        const auto current = container_.read(workspaceSettingsProvider).state().value;
        if (current && current->reportAmounts != basis) {
            save(current->copyWith(std::nullopt, basis));
        }
    }

    QCoro::Task<> save(WorkspaceSettings settings)
    {
        // The holder has put the previous rules back on a failure; the switch follows it.
        return saveLatest([this, settings] { return container_.read(workspaceSettingsProvider).save(settings); },
            "WorkRulesSection::save");
    }

    AppLabel* heading_;
    QWidget* loadFailed_;
    ErrorBanner* loadBanner_;
    QPushButton* retry_;
    WorkRuleFields* rules_;
};

}  // namespace

ApplicationTab::ApplicationTab(Container& container, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("applicationTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LanguageSection(container, this));
    column->addSpacing(16);
    column->addWidget(new AppearanceSection(container, this));
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("applicationTabDivider"));
    divider->setFrameShape(QFrame::HLine);
    // The line is drawn in the middle of the frame, so the fixed height also gives the space above
    // and below it.
    divider->setFixedHeight(40);
    column->addWidget(divider);
    column->addWidget(new WorkRulesSection(container, this));
}
