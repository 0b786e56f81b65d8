/*
 * Checks that a failure reads as its class name, a colon and its message, and that toString, what
 * and exceptionText agree on it. The last test holds a result page apart from its total.
 */
#include "core/app_failure.h"
#include "core/paged_result.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AppFailure, TextFormIsClassColonMessage)
{
    const std::vector<std::pair<std::shared_ptr<AppFailure>, QString>> cases = {
        {std::make_shared<ConflictFailure>(QStringLiteral("Значение занято: phone")),
         QStringLiteral("ConflictFailure: Значение занято: phone")},
        {std::make_shared<StorageFailure>(QStringLiteral("В базе нет профиля")),
         QStringLiteral("StorageFailure: В базе нет профиля")},
        {std::make_shared<NewerBackupFailure>(QStringLiteral("Версия копии: 15")),
         QStringLiteral("NewerBackupFailure: Версия копии: 15")},
    };
    for (const auto& [failure, text] : cases) {
        EXPECT_EQ(failure->toString(), text);
        // what hands out narrow bytes, so the Cyrillic message survives only if they are UTF-8.
        EXPECT_EQ(QString::fromUtf8(failure->what()), text);
    }
}

TEST(AppFailure, IsAnOrdinaryException)
{
    try {
        throw InUseFailure(QStringLiteral("У клиента есть заказы: x"));
    } catch (const std::exception& error) {
        EXPECT_EQ(exceptionText(std::current_exception()), QStringLiteral("InUseFailure: У клиента есть заказы: x"));
    }
}

TEST(PagedResult, PageBeyondTheEndKeepsTotal)
{
    // No rows with a total of 60 is a valid state, as total is not derived from items.
    const PagedResult<int> page{{}, 60};
    EXPECT_TRUE(page.items.isEmpty());
    EXPECT_EQ(page.total, 60);
}

}  // namespace
