/*
 * Runs LocalServicePackagesRepository against a real database and checks listing, unique names,
 * and the lines that belong to a package. One workspace serves the whole suite and is cleared
 * before each test, while the store is built anew for every test from the workspace's database
 * function. Tests write through the store and compare whole pages as text from described; they
 * also count rows in the table, which shows leftover lines that a listing would not.
 */
#include "backends/local/local_service_packages_repository.h"

#include "support/expect_failure.h"
#include "support/temp_workspace.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

ServicePackage package(const QString& id, const QString& name, QList<ServicePackageItem> items = {})
{
    return ServicePackage{id, name, std::move(items)};
}

// "name: title=price, ..." of each package, for comparing whole pages.
QStringList described(const QList<ServicePackage>& packages)
{
    QStringList result;
    for (const ServicePackage& each : packages) {
        QStringList lines;
        for (const ServicePackageItem& item : each.items) {
            lines.append(item.title + QLatin1Char('=') + QString::number(item.workGross));
        }
        // The id leads, and a package without lines still gets its colon and space, as in "2
        // Opony: ".
        result.append(each.id + QLatin1Char(' ') + each.name + QStringLiteral(": ") + lines.join(QStringLiteral(", ")));
    }
    return result;
}

class LocalServicePackagesRepositoryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { workspace = std::make_unique<TempWorkspace>(); }
    static void TearDownTestSuite() { workspace.reset(); }
    void SetUp() override { workspace->clear(); }

    void add(const ServicePackage& record) { awaitFuture(store.create(record)); }
    QStringList stored() { return described(awaitFuture(store.list(0, {})).items); }
    // Counts the lines of all packages together, so lines whose package is gone are included.
    qint64 lines() { return workspace->count("SELECT COUNT(*) FROM service_package_items"); }

    // Created before the first fixture object, which the store below relies on when it
    // dereferences the pointer.
    static inline std::unique_ptr<TempWorkspace> workspace;
    LocalServicePackagesRepository store{workspace->databaseFunction()};
};

TEST_F(LocalServicePackagesRepositoryTest, ListsMatchingNamesInCodePointOrderWithTheirLines)
{
    add(package("1", "Zawieszenie", {{"Amortyzatory", 30000}, {"Tuleje", 12000}}));
    add(package("2", "łożyska", {{"Łożysko koła", 15000}}));
    add(package("3", "Przegląd OLEJU"));

    struct Case {
        const char* query;
        QStringList ids;
    };
    // Code point order puts P before Z and both before ł, hence 3, 1, 2. Query words may come in
    // any order and match parts of words, and letter case is ignored beyond ASCII as well.
    // "tuleje" occurs only in a line's title, which the search does not cover.
    const Case cases[] = {
        {"", {"3", "1", "2"}},
        {"  ", {"3", "1", "2"}},
        {"olej przeg", {"3"}},
        {"ŁOŻ", {"2"}},
        {"tuleje", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        const auto page = awaitFuture(store.list(0, QString::fromUtf8(each.query)));
        QStringList ids;
        for (const ServicePackage& found : page.items) {
            ids.append(found.id);
        }
        EXPECT_EQ(ids, each.ids);
        EXPECT_EQ(page.total, each.ids.size());
    }
    EXPECT_EQ(stored(), (QStringList{"3 Przegląd OLEJU: ", "1 Zawieszenie: Amortyzatory=30000, Tuleje=12000",
                                     "2 łożyska: Łożysko koła=15000"}));
    // Three packages fit on page 0 at the default size, so page 1 is empty but still reports the
    // full total. With a size of 2, page 1 holds just the third package.
    const auto past = awaitFuture(store.list(1, {}));
    EXPECT_TRUE(past.items.isEmpty());
    EXPECT_EQ(past.total, 3);
    EXPECT_EQ(described(awaitFuture(store.list(1, {}, 2)).items), (QStringList{"2 łożyska: Łożysko koła=15000"}));
}

TEST_F(LocalServicePackagesRepositoryTest, NamesAreUniqueWithoutRegardToLetterCase)
{
    add(package("1", "PRZEGLĄD OLEJU", {{"Olej", 100}}));
    add(package("2", "Wymiana opon"));

    // The names differ in Ą and ą too, so folding only ASCII letters would miss the clash.
    EXPECT_EQ(failureMessage<ConflictFailure>(store.create(package("3", "Przegląd oleju"))),
              "Название пакета занято: Przegląd oleju");
    EXPECT_EQ(failureMessage<ConflictFailure>(store.update(package("2", "przegląd oleju"))),
              "Название пакета занято: przegląd oleju");
    add(package("3", "Wymiana  opon"));  // inner spaces count
    // A package does not clash with its own name, whether it is unchanged or differs only in
    // letter case.
    awaitFuture(store.update(package("1", "PRZEGLĄD OLEJU", {{"Olej", 100}})));
    awaitFuture(store.update(package("1", "Przegląd oleju", {{"Olej", 100}})));

    // The second space sorts before the "o" of "opon", so package 3 comes ahead of package 2.
    EXPECT_EQ(stored(), (QStringList{"1 Przegląd oleju: Olej=100", "3 Wymiana  opon: ", "2 Wymiana opon: "}));
}

TEST_F(LocalServicePackagesRepositoryTest, UpdateReplacesTheLinesInTheirNewOrder)
{
    add(package("1", "Hamulce", {{"Klocki", 100}, {"Tarcze", 200}, {"Płyn", 300}}));
    awaitFuture(store.update(package("1", "Hamulce", {{"Płyn", 350}, {"Klocki", 100}})));

    EXPECT_EQ(stored(), (QStringList{"1 Hamulce: Płyn=350, Klocki=100"}));
    // Positions are numbered again from 0: Płyn moves from 2 to 0 and Klocki from 0 to 1, while
    // Tarcze disappears.
    EXPECT_EQ(workspace->count("SELECT COUNT(*) FROM service_package_items WHERE package_id = '1' "
                               "AND ((position = 0 AND title = 'Płyn') OR (position = 1 AND title = 'Klocki'))"),
              2);
    EXPECT_EQ(lines(), 2);
}

TEST_F(LocalServicePackagesRepositoryTest, FailedWritesLeaveEverythingAsItWas)
{
    add(package("1", "Hamulce", {{"Klocki", 100}}));
    add(package("2", "Opony"));

    EXPECT_EQ(failureMessage<StorageFailure>(store.update(package("9", "Nowy", {{"X", 1}}))), "Пакет не найден: 9");
    // Id 9 does not exist and the name is taken; the name clash is the one reported.
    EXPECT_EQ(failureMessage<ConflictFailure>(store.update(package("9", "opony"))), "Название пакета занято: opony");
    // The name is free but the id is not, so the clash surfaces as a general database error.
    EXPECT_TRUE(failureMessage<StorageFailure>(store.create(package("1", "Inny", {{"Y", 2}})))
                    .startsWith("Ошибка базы данных: "));

    EXPECT_EQ(stored(), (QStringList{"1 Hamulce: Klocki=100", "2 Opony: "}));
    // Neither X nor Y may remain from the failed writes.
    EXPECT_EQ(lines(), 1);
}

TEST_F(LocalServicePackagesRepositoryTest, RemoveTakesTheLinesAndIgnoresAMissingId)
{
    add(package("1", "Hamulce", {{"Klocki", 100}, {"Tarcze", 200}}));
    add(package("2", "Opony", {{"Wymiana", 50}}));
    awaitFuture(store.remove("1"));
    // Removing an id that is not there succeeds without effect.
    awaitFuture(store.remove("missing"));
    EXPECT_EQ(stored(), (QStringList{"2 Opony: Wymiana=50"}));
    EXPECT_EQ(lines(), 1);
}

}  // namespace
