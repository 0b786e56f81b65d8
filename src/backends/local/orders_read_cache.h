#pragma once

#include "backends/local/sql.h"
#include "features/orders/domain/order.h"
#include "features/reports/domain/earnings_report.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The dashboard figures' bounds as stored seconds: the starts of this, the next and the previous
// month and the local midnights of the last seven days and of tomorrow.
struct OverviewBounds {
    qint64 thisMonth = 0;
    qint64 nextMonth = 0;
    qint64 previousMonth = 0;
    std::array<qint64, 8> midnights{};
};

// The dashboard figures summed one order at a time.
class OverviewSums final {
public:
    explicit OverviewSums(const OverviewBounds& bounds) : bounds_(bounds) {}
    void add(OrderStatus status, qint64 total, qint64 createdAt);
    [[nodiscard]] OrdersOverview result() const;
    // Whether a sum stopped at an end of qint64.
    [[nodiscard]] bool saturated() const { return saturated_; }

private:
    OverviewBounds bounds_;
    bool saturated_ = false;
    OrdersOverview overview_;
    std::array<qint64, 7> days_{};
};

// What the order lists, the dashboard figures, the item-title suggestions and the reports read
// again and again, kept in memory beside one connection: every order's place in the list
// ordering, its status, total, creation time and search text, how many items carry each title,
// and the reports' sums of each order of the dates that a report asked for. It lives
// as long as its connection (a restore opens a new one), is built from the tables on first
// use, is kept current by the orders store's own saves, and is read anew whenever the file
// changed in any other way: another statement on the connection, another connection or
// another process. Touched only on the connection's worker.
class OrdersReadCache final {
public:
    // One order as the list ordering and the figures see it.
    struct Entry {
        qint64 number = 0;
        qint64 createdAt = 0;
        qint64 totalGross = 0;
        std::uint32_t textOffset = 0;
        std::uint32_t textSize = 0;
        // The index in OrderStatus, or unknownStatus for a name the program does not know.
        std::uint8_t status = 0;
        bool textNull = false;
    };
    static constexpr std::uint8_t unknownStatus = 0xff;

    // One order as the reports sum it.
    struct ReportEntry {
        // The stored closing time, else the creation time.
        qint64 date = 0;
        std::uint8_t status = unknownStatus;
        SummedEarningsOrder summed;
    };
    // A span of stored dates, [first, second).
    using DateSpan = std::pair<qint64, qint64>;

    // One page of a list: the numbers of its orders in list order and the count of all matches.
    struct Page {
        qint64 total = 0;
        std::vector<qint64> numbers;
    };

    // What a committed save of the orders store changed.
    struct Change {
        std::optional<qint64> removedNumber;
        std::optional<Entry> saved;
        std::string savedText;
        std::vector<std::string> removedTitles;
        std::vector<std::string> addedTitles;
        std::optional<ReportEntry> reportSaved;
    };

    OrdersReadCache(const OrdersReadCache&) = delete;
    OrdersReadCache& operator=(const OrdersReadCache&) = delete;

    // The cache of the connection, current with the file, built or read anew when needed; null
    // when the tables hold something the cache cannot stand for (the callers then ask the
    // tables). Called inside a transaction, so that the reads that follow see the same file.
    [[nodiscard]] static OrdersReadCache* current(Connection& connection);
    // The cache of the connection with whatever it holds that is current with the file; nothing
    // is built. Called inside a transaction.
    [[nodiscard]] static OrdersReadCache* attachedCurrent(Connection& connection);
    // Inside a save's transaction: the cache when it is current and holds anything, else null;
    // nothing is built.
    [[nodiscard]] static OrdersReadCache* ifCurrent(Connection& connection);
    // Drops the connection's cache; the next read builds it again.
    static void discard(Connection& connection);

    // After the save's transaction has committed; never fails (a trouble drops the cache).
    void apply(Connection& connection, Change change) noexcept;
    // Inside the save: the saved order's entry and text as the table holds them now; false
    // when the row holds something the cache cannot stand for.
    [[nodiscard]] static bool entryOf(Connection& connection, qint64 number, Change& change);
    // The titles of one order's stored items; false when one is not a text.
    [[nodiscard]] static bool titlesOf(Connection& connection, const QString& orderId,
                                       std::vector<std::string>& titles);

    // The page of the orders whose status is in the mask (bit per OrderStatus) and whose search
    // text holds every word (UTF-8), as the list's SQL would give it.
    [[nodiscard]] Page page(unsigned statusMask, const std::vector<std::string>& words, qint64 offset,
                            qint64 size) const;
    // The dashboard figures; no value when a status is one the program does not know.
    [[nodiscard]] std::optional<OrdersOverview> overview(const OverviewBounds& bounds) const;

    // Every distinct item title in the database's text order (built on first use); null when a
    // title is not a text.
    [[nodiscard]] const QStringList* titles(Connection& connection);
    [[nodiscard]] bool hasTitles() const { return titlesBuilt_; }
    [[nodiscard]] bool hasEntries() const { return built_ && usable_; }

    // The spans of [from, to) whose orders the reports' part does not hold yet. The part holds
    // one unbroken span of dates: when [from, to) neither meets nor touches it, or the local
    // time zone changed since it was read, it is started anew.
    [[nodiscard]] std::vector<DateSpan> reportGaps(qint64 from, qint64 to);
    // Takes in every order dated in one of the gaps, which joins the held span.
    void addReport(DateSpan span, std::vector<ReportEntry> entries);
    // The held orders dated in [from, to), by date; the span must be held.
    [[nodiscard]] std::pair<const ReportEntry*, const ReportEntry*> reportEntries(qint64 from, qint64 to) const;
    [[nodiscard]] bool hasReport() const { return reportSpan_.has_value(); }
    void dropReport();

    // The list ordering of two entries: open before archived, newer first, higher number first.
    [[nodiscard]] static bool before(const Entry& a, const Entry& b);
    [[nodiscard]] static std::uint8_t statusIndex(std::string_view name);

private:
    OrdersReadCache() = default;
    [[nodiscard]] static OrdersReadCache* attached(Connection& connection);
    [[nodiscard]] static std::uint32_t dataVersion(Connection& connection);
    void build(Connection& connection);
    void buildTitles(Connection& connection);
    void applyChange(Change change);
    void compactTexts();
    void forget();

    std::optional<std::uint32_t> version_;
    bool built_ = false;
    bool usable_ = false;
    std::vector<Entry> entries_;
    std::string texts_;
    std::size_t deadText_ = 0;

    bool titlesBuilt_ = false;
    bool titlesUsable_ = false;
    std::map<std::string, qint64> titleCounts_;
    QStringList titleList_;
    bool titleListDirty_ = true;

    std::optional<DateSpan> reportSpan_;
    QByteArray reportZone_;
    // By date, then number.
    std::vector<ReportEntry> reportEntries_;
};

// The words of a list query as the search-text condition binds them, in UTF-8.
[[nodiscard]] std::vector<std::string> queryWordsUtf8(const QString& query);
// The bit of each status of the set, as OrdersReadCache::page takes them.
[[nodiscard]] unsigned statusMaskOf(const QSet<OrderStatus>& statuses);
