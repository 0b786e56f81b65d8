/*
 * Sets up what report widgets need without a database: a store of sample orders, work rules kept
 * in memory and a fixed clock, all bound in one container. Tests build widgets from context(),
 * change the store or the rules, and call settle() to let the effects reach the widgets.
 */
#pragma once

#include "app/page_context.h"
#include "app/router.h"
#include "core/data_revision.h"
#include "core/clock.h"
#include "core/container.h"
#include "features/reports/sample_earnings_store.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_clock.h"
#include "support/fake_workspace_settings_repository.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// A container whose orders store builds reports from sample orders, work rules in memory and
// a clock on 15 March 2027.
class ReportsViewTest : public testing::Test {
protected:
    // The members are initialised before this body runs, so the fakes exist when they are bound.
    // Reading the settings here loads them before a test shows anything.
    ReportsViewTest()
    {
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        container.bind<OrdersRepository>(ordersRepositoryProvider, store);
        container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, rules);
        container.bind<Clock>(clockProvider, clock);
        (void)container.get(workspaceSettingsProvider);
        settle();
    }
    // The language is shared by the whole process, so a test that changed it must not pass the
    // change on.
    ~ReportsViewTest() override { applyAppLocalizations(lookupAppLocalizations(u"pl")); }

    // Handling one event can post another, so a single pass is not enough for chained updates. It
    // does not wait for time to pass.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }
    void saveRules(const WorkspaceSettings& settings)
    {
        QFuture<void> saving = container.read(workspaceSettingsProvider).save(settings);
        settle();
    }
    [[nodiscard]] PageContext context() { return PageContext{container, router}; }

    Container container;
    std::shared_ptr<SampleEarningsStore> store = std::make_shared<SampleEarningsStore>();
    std::shared_ptr<FakeWorkspaceSettingsRepository> rules = std::make_shared<FakeWorkspaceSettingsRepository>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2027, 3, 15), QTime(12, 0)));
    // Has no routes; it is there because a page context needs a router.
    AppRouter router{RouteTree{}};
};
