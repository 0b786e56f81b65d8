/*
 * Answers order lists, dashboard sums, title suggestions and report ranges from memory tied to one
 * SQLite connection. A read enters through current or attachedCurrent, which compare the file's
 * data version with the stored one and drop what is held when they differ. Entries and titles are
 * then built from the tables, while the report part is filled by the caller with addReport for the
 * spans that reportGaps names. A save gathers a Change with entryOf and titlesOf and hands it to
 * apply after its commit, which patches the held parts and takes over the new version. Entries
 * keep offsets into one shared text buffer, so buffer and entries must change together.
 */
#include "backends/local/orders_read_cache.h"

#include "core/saturating.h"
#include "core/text_rules.h"

#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace {

// SQLite finds client data by the text of this name, so attached, ifCurrent and discard must all
// use it.
const char* const clientDataName = "zelbrin.orders_read_cache";

// A statement read in place; nothing is converted that is not asked for.
class RawStatement final {
public:
    // When the prepare fails, SQLite leaves statement_ null, so leaving the constructor by an
    // exception leaks no statement, although the destructor does not run then.
    RawStatement(sqlite3* database, const char* sql) : database_(database)
    {
        checkSqlite(database_, sqlite3_prepare_v2(database_, sql, -1, &statement_, nullptr), "prepare");
    }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;
    // The result of finalize can be dropped: it repeats the error of the last step, which next has
    // already checked.
    ~RawStatement() { sqlite3_finalize(statement_); }

    // Parameter indexes start at 1, while the column indexes of the readers below start at 0.
    void bind(int index, qint64 value) { checkSqlite(database_, sqlite3_bind_int64(statement_, index, value), "bind"); }
    void bind(int index, const QByteArray& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. readTitles binds a temporary that
        // is gone before the first step, so a static binding would leave a dangling pointer.
        checkSqlite(database_,
                    sqlite3_bind_text64(statement_, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                        SQLITE_TRANSIENT, SQLITE_UTF8),
                    "bind");
    }

    [[nodiscard]] bool next()
    {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            return true;
        }
        // SQLITE_DONE comes through here too and has to pass the check, as the reading loops end
        // on the false below.
        checkSqlite(database_, result, "step");
        return false;
    }

    // SQLite columns may hold a value of another type than declared, so callers look at this
    // before they trust a conversion.
    [[nodiscard]] int type(int column) const { return sqlite3_column_type(statement_, column); }
    [[nodiscard]] qint64 integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // The view points into SQLite's own memory and ends with the next step or with the statement;
    // whoever keeps the text must copy it. An SQL null gives an empty view, so only type tells it
    // from an empty text.
    [[nodiscard]] std::string_view text(int column) const
    {
        // The text is fetched before its size, because the size then counts the UTF-8 bytes of
        // that very form.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return {bytes == nullptr ? "" : bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

// Starts the read transaction of the enclosing BEGIN, so that the data version below is the
// one of the file as this transaction sees it (changes of other connections included).
void startRead(Connection& connection)
{
    RawStatement read(connection.handle(), "PRAGMA schema_version");
    (void)read.next();
}

// The titles of one order's items; false when one is not a text.
bool readTitles(Connection& connection, const QString& orderId, std::vector<std::string>& titles)
{
    // A title comes once for each item that carries it, without DISTINCT, because the title counts
    // go up and down by items.
    RawStatement read(connection.handle(), "SELECT title FROM order_items WHERE order_id = ?");
    read.bind(1, orderId.toUtf8());
    while (read.next()) {
        // Titles read before the odd one stay in the vector, so after false its content is only a
        // part.
        if (read.type(0) != SQLITE_TEXT) {
            return false;
        }
        titles.emplace_back(read.text(0));
    }
    return true;
}

}  // namespace

void OverviewSums::add(OrderStatus status, qint64 total, qint64 createdAt)
{
    // Sums stop at the ends of qint64; where one does, the order of the additions matters.
    const auto add = [this](qint64& sum, qint64 value) {
        // The clipped sum is compared with the exact one in the wider type. One added to the
        // largest qint64 stays at the largest, the exact sum is one more, and the flag is set; it
        // is never taken back.
        const qint64 added = saturatingAdd(sum, value);
        if (static_cast<WideInteger>(sum) + value != added) {
            saturated_ = true;
        }
        sum = added;
    };
    // Archived orders set this as well, and they take part in the month and day sums below; only
    // the counts and the done total depend on the status.
    overview_.hasOrders = true;
    switch (status) {
    case OrderStatus::waiting:
        ++overview_.waitingCount;
        break;
    case OrderStatus::inProgress:
        ++overview_.inProgressCount;
        break;
    case OrderStatus::done:
        ++overview_.doneCount;
        add(overview_.doneTotal, total);
        break;
    case OrderStatus::archived:
        break;
    }
    // Both months include their start and exclude their end, so an order made exactly at thisMonth
    // counts for this month only.
    if (createdAt >= bounds_.thisMonth && createdAt < bounds_.nextMonth) {
        add(overview_.monthTotal, total);
    } else if (createdAt >= bounds_.previousMonth && createdAt < bounds_.thisMonth) {
        add(overview_.previousMonthTotal, total);
    }
    const auto& midnights = bounds_.midnights;
    if (createdAt >= midnights.front() && createdAt < midnights.back()) {
        // Eight ascending midnights bound seven days. The check above rules out both ends, so the
        // index stays within 0 to 6: a time equal to midnights[6] finds midnights[7] as the next
        // one, and 7 - 1 gives the last day.
        const auto next = std::upper_bound(midnights.cbegin(), midnights.cend(), createdAt);
        add(days_.at(static_cast<std::size_t>(next - midnights.cbegin() - 1)), total);
    }
}

OrdersOverview OverviewSums::result() const
{
    // Works on a copy, so more orders may be added afterwards. The days run from the oldest to the
    // newest, as the midnights do.
    OrdersOverview overview = overview_;
    overview.lastSevenDays = QList<qint64>(days_.cbegin(), days_.cend());
    return overview;
}

OrdersReadCache* OrdersReadCache::attached(Connection& connection)
{
    auto* cache = static_cast<OrdersReadCache*>(sqlite3_get_clientdata(connection.handle(), clientDataName));
    if (cache == nullptr) {
        cache = new OrdersReadCache;
        // SQLite owns the cache from this call on and deletes it through the callback when the
        // connection closes. Nobody else may delete a pointer that the static functions hand out.
        if (sqlite3_set_clientdata(connection.handle(), clientDataName, cache,
                                   [](void* data) { delete static_cast<OrdersReadCache*>(data); })
            != SQLITE_OK) {
            // The destructor has run already.
            throw SqlError(QStringLiteral("Cannot keep the orders' read cache"));
        }
    }
    return cache;
}

std::uint32_t OrdersReadCache::dataVersion(Connection& connection)
{
    // Changes with every commit on the file: of this connection and, seen at the start of a
    // read transaction, of every other one.
    unsigned int version = 0;
    checkSqlite(connection.handle(),
                sqlite3_file_control(connection.handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version),
                "data version");
    return version;
}

OrdersReadCache* OrdersReadCache::attachedCurrent(Connection& connection)
{
    OrdersReadCache* cache = attached(connection);
    // Must come before the version is read: without an open snapshot, a commit of another
    // connection could slip in between the check and the reads that follow.
    startRead(connection);
    const std::uint32_t version = dataVersion(connection);
    // A new cache has no version yet, and an empty optional differs from every number, so the
    // first call always stores one.
    if (cache->version_ != version) {
        cache->forget();
        cache->version_ = version;
    }
    return cache;
}

OrdersReadCache* OrdersReadCache::current(Connection& connection)
{
    OrdersReadCache* cache = attachedCurrent(connection);
    // An unusable build still counts as built, so tables that the cache cannot stand for are not
    // scanned again on each call, only after the next forget.
    if (!cache->built_) {
        cache->build(connection);
    }
    return cache->usable_ ? cache : nullptr;
}

OrdersReadCache* OrdersReadCache::ifCurrent(Connection& connection)
{
    auto* cache = static_cast<OrdersReadCache*>(sqlite3_get_clientdata(connection.handle(), clientDataName));
    // Checked before any SQL runs, so a save on a connection with nothing to keep current costs
    // only this lookup.
    if (cache == nullptr || (!cache->hasEntries() && !cache->hasReport())) {
        return nullptr;
    }
    startRead(connection);
    if (cache->version_ != dataVersion(connection)) {
        cache->forget();
        return nullptr;
    }
    return cache;
}

void OrdersReadCache::discard(Connection& connection)
{
    auto* cache = static_cast<OrdersReadCache*>(sqlite3_get_clientdata(connection.handle(), clientDataName));
    if (cache != nullptr) {
        cache->forget();
    }
}

// Clears only the flags of entries and titles; their containers keep old content until the next
// build empties them. Read them only after hasEntries or hasTitles has said yes. The cache object
// itself stays attached.
void OrdersReadCache::forget()
{
    built_ = false;
    titlesBuilt_ = false;
    dropReport();
}

std::uint8_t OrdersReadCache::statusIndex(std::string_view name)
{
    // The names must stand in the order of the enum's values: before compares this index with
    // archived, and overview casts it back to OrderStatus.
    const auto& names = EnumNames<OrderStatus>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return unknownStatus;
}

// Must give the same order as the ORDER BY in build, because applyChange places a saved order by
// binary search in entries that came from that query.
bool OrdersReadCache::before(const Entry& a, const Entry& b)
{
    const auto archived = static_cast<std::uint8_t>(OrderStatus::archived);
    const bool aArchived = a.status == archived;
    const bool bArchived = b.status == archived;
    if (aArchived != bArchived) {
        // Exactly one of the two is archived here, so a comes first just when b is that one.
        return bArchived;
    }
    if (a.createdAt != b.createdAt) {
        return a.createdAt > b.createdAt;
    }
    return a.number > b.number;
}

void OrdersReadCache::build(Connection& connection)
{
    entries_.clear();
    texts_.clear();
    deadText_ = 0;
    titlesBuilt_ = false;
    titleCounts_.clear();
    titleList_.clear();
    usable_ = true;
    built_ = true;
    // The list index holds every column read here, in this very ordering.
    RawStatement read(connection.handle(),
                      "SELECT number, created_at, status, total_gross, search_text FROM orders "
                      "ORDER BY (status = 'archived') ASC, created_at DESC, number DESC");
    while (read.next()) {
        // Anything but what the program writes is left to the tables' own answers.
        if (read.type(1) != SQLITE_INTEGER || read.type(2) != SQLITE_TEXT || read.type(3) != SQLITE_INTEGER
            || (read.type(4) != SQLITE_TEXT && read.type(4) != SQLITE_NULL)) {
            usable_ = false;
            break;
        }
        const std::string_view text = read.text(4);
        // Offsets and sizes are held in 32 bits, so the shared buffer may not grow beyond what
        // they can address.
        if (texts_.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
            usable_ = false;
            break;
        }
        Entry entry;
        entry.number = read.integer(0);
        entry.createdAt = read.integer(1);
        // An unknown name does not make the cache unusable: page matches such an order with no
        // mask, and overview gives no value.
        entry.status = statusIndex(read.text(2));
        entry.totalGross = read.integer(3);
        entry.textNull = read.type(4) == SQLITE_NULL;
        // Taken before the append, while the buffer's size is still the place where this text will
        // begin.
        entry.textOffset = static_cast<std::uint32_t>(texts_.size());
        entry.textSize = static_cast<std::uint32_t>(text.size());
        texts_.append(text);
        entries_.push_back(entry);
    }
    if (!usable_) {
        entries_.clear();
        texts_.clear();
    }
}

// Rewrites the buffer with only the texts still in use, in list order. Texts of 3 and 4 bytes with
// 5 dead bytes between them shrink from 12 bytes to 7, and their offsets become 0 and 3.
void OrdersReadCache::compactTexts()
{
    std::string packed;
    packed.reserve(texts_.size() - deadText_);
    for (Entry& entry : entries_) {
        const std::size_t offset = packed.size();
        // Copies by the old offset out of the old buffer, so the entry may get its new offset only
        // afterwards.
        packed.append(texts_, entry.textOffset, entry.textSize);
        entry.textOffset = static_cast<std::uint32_t>(offset);
    }
    texts_ = std::move(packed);
    deadText_ = 0;
}

void OrdersReadCache::apply(Connection& connection, Change change) noexcept
{
    // The save has committed already: nothing here may fail it, so any trouble only drops
    // the cache, which the next read builds anew.
    try {
        // This can also end in forget without an exception. Storing the new version below does no
        // harm then, as the cleared flags alone make the next read build again.
        applyChange(std::move(change));
    } catch (...) {
        forget();
        return;
    }
    unsigned int version = 0;
    if (sqlite3_file_control(connection.handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) {
        forget();
        return;
    }
    // The commit moved the data version on; nothing else has written since the save began.
    version_ = version;
}

void OrdersReadCache::applyChange(Change change)
{
    // The removal runs before the insertion, here and for the entries below. When both concern the
    // same number, the other order would let the search hit the new record.
    if (change.removedNumber && reportSpan_) {
        const auto found = std::find_if(reportEntries_.begin(), reportEntries_.end(),
                                        [number = *change.removedNumber](const ReportEntry& each) {
                                            return each.summed.number == number;
                                        });
        if (found != reportEntries_.end()) {
            reportEntries_.erase(found);
        }
    }
    // An order dated outside the held span is left out, since a later reportGaps names that time
    // as a gap and the caller reads it from the tables.
    if (change.reportSaved && reportSpan_ && change.reportSaved->date >= reportSpan_->first
        && change.reportSaved->date < reportSpan_->second) {
        const auto byDate = [](const ReportEntry& a, const ReportEntry& b) {
            return a.date != b.date ? a.date < b.date : a.summed.number < b.summed.number;
        };
        reportEntries_.insert(std::upper_bound(reportEntries_.begin(), reportEntries_.end(), *change.reportSaved, byDate),
                              *change.reportSaved);
    }
    // The report part is patched above this return because it can be held while no entries are.
    if (!hasEntries()) {
        return;
    }
    if (change.removedNumber) {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [number = *change.removedNumber](const Entry& each) {
                                            return each.number == number;
                                        });
        if (found != entries_.end()) {
            // The text's bytes stay in the buffer and are only counted, so the other entries'
            // offsets remain valid.
            deadText_ += found->textSize;
            entries_.erase(found);
        }
    }
    if (change.saved) {
        // The entry comes from entryOf without a place in the buffer; offset and size are set
        // here, before it is inserted.
        Entry entry = *change.saved;
        if (texts_.size() + change.savedText.size() > std::numeric_limits<std::uint32_t>::max()) {
            forget();
            return;
        }
        entry.textOffset = static_cast<std::uint32_t>(texts_.size());
        entry.textSize = static_cast<std::uint32_t>(change.savedText.size());
        texts_.append(change.savedText);
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, before), entry);
    }
    // Packs only when more than 1 MiB is dead and that is over half of the buffer. Of 3 MiB, 1.2
    // MiB dead is left alone, while 1.6 MiB dead packs it down to 1.4 MiB.
    if (deadText_ > (1U << 20U) && deadText_ * 2 > texts_.size()) {
        compactTexts();
    }
    if (titlesBuilt_ && titlesUsable_) {
        for (const std::string& title : change.removedTitles) {
            const auto found = titleCounts_.find(title);
            // The title leaves the list only with its last item; going from 2 to 1 changes the
            // count and leaves the finished list as it is.
            if (found != titleCounts_.end() && --found->second <= 0) {
                titleCounts_.erase(found);
                titleListDirty_ = true;
            }
        }
        for (const std::string& title : change.addedTitles) {
            if (++titleCounts_[title] == 1) {
                titleListDirty_ = true;
            }
        }
    }
}

// The caller reads the orders of each returned span and passes them to addReport. With [100, 200)
// held, asking for [50, 250) gives [50, 100) and [200, 250); asking for [120, 180) gives none.
std::vector<OrdersReadCache::DateSpan> OrdersReadCache::reportGaps(qint64 from, qint64 to)
{
    if (from >= to) {
        return {};
    }
    // The local days were made in the zone of that time.
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    // Touching is enough to keep the held span: with [100, 200) held, a request from 200 on
    // extends it, while one from 201 on would leave a hole and starts anew.
    if (!reportSpan_ || reportZone_ != zone || to < reportSpan_->first || from > reportSpan_->second) {
        dropReport();
        reportZone_ = zone;
        return {{from, to}};
    }
    std::vector<DateSpan> gaps;
    if (from < reportSpan_->first) {
        gaps.emplace_back(from, reportSpan_->first);
    }
    if (to > reportSpan_->second) {
        gaps.emplace_back(reportSpan_->second, to);
    }
    return gaps;
}

// Does not look for duplicates, so the entries must be new to the cache, and the span must meet or
// touch the held one, as the gaps of reportGaps do.
void OrdersReadCache::addReport(DateSpan span, std::vector<ReportEntry> entries)
{
    // Grows even when no entries came, so a time without orders is not asked for again. [100, 200)
    // joined by [50, 100) becomes [50, 200).
    reportSpan_ = reportSpan_ ? DateSpan{std::min(reportSpan_->first, span.first), std::max(reportSpan_->second, span.second)}
                              : span;
    reportEntries_.insert(reportEntries_.end(), std::make_move_iterator(entries.begin()),
                          std::make_move_iterator(entries.end()));
    // Sorted after every addition, because reportEntries and applyChange search by halves. The
    // comparison must stay equal to byDate in applyChange.
    std::sort(reportEntries_.begin(), reportEntries_.end(), [](const ReportEntry& a, const ReportEntry& b) {
        return a.date != b.date ? a.date < b.date : a.summed.number < b.summed.number;
    });
}

// The pointers lead into the vector itself and hold only until the report part is next added to,
// patched or dropped.
std::pair<const OrdersReadCache::ReportEntry*, const OrdersReadCache::ReportEntry*>
OrdersReadCache::reportEntries(qint64 from, qint64 to) const
{
    const auto dateBelow = [](const ReportEntry& entry, qint64 date) { return entry.date < date; };
    const auto begin = std::lower_bound(reportEntries_.cbegin(), reportEntries_.cend(), from, dateBelow);
    // For a reversed range the larger bound is taken, so the end cannot fall before the beginning
    // and the result is empty.
    const auto end = std::lower_bound(begin, reportEntries_.cend(), std::max(from, to), dateBelow);
    return {reportEntries_.data() + (begin - reportEntries_.cbegin()), reportEntries_.data() + (end - reportEntries_.cbegin())};
}

void OrdersReadCache::dropReport()
{
    reportSpan_.reset();
    reportEntries_.clear();
    // Clearing alone would keep the vector's capacity; this asks for the memory back.
    reportEntries_.shrink_to_fit();
}

bool OrdersReadCache::entryOf(Connection& connection, qint64 number, Change& change)
{
    RawStatement read(connection.handle(),
                      "SELECT created_at, status, total_gross, search_text FROM orders WHERE number = ?");
    read.bind(1, number);
    // A missing row gives false too. The type checks match those of build, so a patched entry
    // meets the same conditions as a built one.
    if (!read.next() || read.type(0) != SQLITE_INTEGER || read.type(1) != SQLITE_TEXT
        || read.type(2) != SQLITE_INTEGER || (read.type(3) != SQLITE_TEXT && read.type(3) != SQLITE_NULL)) {
        return false;
    }
    Entry entry;
    entry.number = number;
    entry.createdAt = read.integer(0);
    entry.status = statusIndex(read.text(1));
    entry.totalGross = read.integer(2);
    entry.textNull = read.type(3) == SQLITE_NULL;
    // Set only after every check, so change is untouched when false is returned. The text's offset
    // and size are left to applyChange.
    change.saved = entry;
    change.savedText.assign(read.text(3));
    return true;
}

bool OrdersReadCache::titlesOf(Connection& connection, const QString& orderId, std::vector<std::string>& titles)
{
    return readTitles(connection, orderId, titles);
}

// Walks all entries even after the page is full, since total counts every match.
OrdersReadCache::Page OrdersReadCache::page(unsigned statusMask, const std::vector<std::string>& words, qint64 offset,
                                            qint64 size) const
{
    Page result;
    const qint64 end = offset + size;
    const char* texts = texts_.data();
    for (const Entry& entry : entries_) {
        // The range is tested first because shifting by 32 or more is undefined; it also keeps
        // unknownStatus out of every mask.
        if (entry.status >= 32 || (statusMask & (1U << entry.status)) == 0) {
            continue;
        }
        if (!words.empty()) {
            // A null text fails any word, but without words the order is still listed.
            if (entry.textNull) {
                continue;
            }
            const std::string_view text(texts + entry.textOffset, entry.textSize);
            bool all = true;
            for (const std::string& word : words) {
                // A word may stand anywhere in the text, and bytes are compared as they are, so
                // both sides must already be in the same letter case.
                if (text.find(word) == std::string_view::npos) {
                    all = false;
                    break;
                }
            }
            if (!all) {
                continue;
            }
        }
        // Before it is raised, total is the match's position from zero. With offset 20 and size
        // 10, the matches at 20 to 29 are taken.
        if (result.total >= offset && result.total < end) {
            result.numbers.push_back(entry.number);
        }
        ++result.total;
    }
    return result;
}

std::optional<OrdersOverview> OrdersReadCache::overview(const OverviewBounds& bounds) const
{
    OverviewSums sums(bounds);
    for (const Entry& entry : entries_) {
        if (entry.status == unknownStatus) {
            return std::nullopt;
        }
        sums.add(static_cast<OrderStatus>(entry.status), entry.totalGross, entry.createdAt);
    }
    // Entries are added in list order, which can matter at the limit: the largest qint64 plus 1
    // minus 1 ends one below it, while minus 1 plus 1 ends at it.
    if (sums.saturated()) {
        return std::nullopt;  // summed in the table's own order instead
    }
    return sums.result();
}

void OrdersReadCache::buildTitles(Connection& connection)
{
    titlesBuilt_ = true;
    titlesUsable_ = true;
    titleListDirty_ = true;
    titleCounts_.clear();
    // Counted in a hash map first, so the costlier ordered insertion happens once for each
    // distinct title and not for each item.
    std::unordered_map<std::string, qint64> counts;
    RawStatement read(connection.handle(), "SELECT title FROM order_items");
    std::string key;
    while (read.next()) {
        if (read.type(0) != SQLITE_TEXT) {
            titlesUsable_ = false;
            return;
        }
        key.assign(read.text(0));
        ++counts[key];
    }
    // std::string orders its bytes as unsigned, as the database's plain text order does.
    titleCounts_ = std::map<std::string, qint64>(counts.begin(), counts.end());
}

// Does not look at the data version, so call it after current or attachedCurrent in the same
// transaction. The list belongs to the cache and is rewritten when titles change, so use or copy
// it before then.
const QStringList* OrdersReadCache::titles(Connection& connection)
{
    if (!titlesBuilt_) {
        buildTitles(connection);
    }
    if (!titlesUsable_) {
        return nullptr;
    }
    // The list is converted again only after the set of distinct titles changed, not after every
    // save.
    if (titleListDirty_) {
        titleList_.clear();
        titleList_.reserve(static_cast<qsizetype>(titleCounts_.size()));
        for (const auto& [title, count] : titleCounts_) {
            titleList_.append(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
        }
        titleListDirty_ = false;
    }
    return &titleList_;
}

// Lowers the query before splitting it. A query without words gives an empty list, with which page
// filters by status alone.
std::vector<std::string> queryWordsUtf8(const QString& query)
{
    std::vector<std::string> words;
    for (const QString& word : splitWords(lowerText(query))) {
        const QByteArray utf8 = word.toUtf8();
        words.emplace_back(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return words;
}

unsigned statusMaskOf(const QSet<OrderStatus>& statuses)
{
    unsigned mask = 0;
    for (const OrderStatus status : statuses) {
        // Values 0 and 2 give binary 101, which is 5. An empty set gives 0, and page then finds
        // nothing.
        mask |= 1U << static_cast<unsigned>(status);
    }
    return mask;
}
