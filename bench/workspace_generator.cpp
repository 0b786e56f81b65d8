/*
 * Fills a workshop database file with random but plausible clients, vehicles, orders and order
 * items, sized by the caller, and returns how many orders and items it wrote. The work runs as one
 * job on the database, with the inserts inside one transaction: clients come first, then vehicles
 * linked to them, then orders that copy data from both. Those stages share in-memory vectors whose
 * indexes tie a vehicle to its owner. Names, prices, dates and statuses come from one seeded
 * generator, so the order of the draws is part of the result.
 */
#include "workspace_generator.h"

#include "backends/local/app_database.h"
#include "backends/local/sql.h"
#include "core/search_text.h"
#include "core/text_rules.h"
#include "core/uuid7.h"
#include "features/orders/domain/order_totals.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

// Names and surnames are drawn independently, so a Cyrillic first name can meet a Latin surname,
// and both scripts reach the search text. Adding or removing an entry changes the bound of the
// draw, and so the data that a given seed yields.
const QStringList firstNames{
    QStringLiteral("Jan"),     QStringLiteral("Anna"),    QStringLiteral("Piotr"),     QStringLiteral("Katarzyna"),
    QStringLiteral("Tomasz"),  QStringLiteral("Małgorzata"), QStringLiteral("Paweł"),  QStringLiteral("Agnieszka"),
    QStringLiteral("Michał"),  QStringLiteral("Ewa"),     QStringLiteral("Krzysztof"), QStringLiteral("Barbara"),
    QStringLiteral("Łukasz"),  QStringLiteral("Zofia"),   QStringLiteral("Marek"),     QStringLiteral("Joanna"),
    QStringLiteral("Grzegorz"), QStringLiteral("Magdalena"), QStringLiteral("Adam"),   QStringLiteral("Monika"),
    QStringLiteral("Олег"),    QStringLiteral("Наталія"), QStringLiteral("Сергій"),    QStringLiteral("Ірина"),
};

const QStringList surnames{
    QStringLiteral("Nowak"),     QStringLiteral("Kowalski"),   QStringLiteral("Wiśniewski"), QStringLiteral("Wójcik"),
    QStringLiteral("Kowalczyk"), QStringLiteral("Kamiński"),   QStringLiteral("Lewandowski"), QStringLiteral("Zieliński"),
    QStringLiteral("Szymański"), QStringLiteral("Woźniak"),    QStringLiteral("Dąbrowski"),  QStringLiteral("Kozłowski"),
    QStringLiteral("Jankowski"), QStringLiteral("Mazur"),      QStringLiteral("Kwiatkowski"), QStringLiteral("Krawczyk"),
    QStringLiteral("Piotrowski"), QStringLiteral("Grabowski"), QStringLiteral("Nowakowski"), QStringLiteral("Pawłowski"),
    QStringLiteral("Michalski"), QStringLiteral("Nowicki"),    QStringLiteral("Adamczyk"),   QStringLiteral("Dudek"),
    QStringLiteral("Zając"),     QStringLiteral("Wieczorek"),  QStringLiteral("Jabłoński"),  QStringLiteral("Król"),
    QStringLiteral("Majewski"),  QStringLiteral("Olszewski"),  QStringLiteral("Шевченко"),   QStringLiteral("Коваленко"),
};

// The literals are UTF-8 and become QString only when a vehicle is built. The array size has to
// match the fixed below(4) that picks a model.
struct Model {
    const char* brand;
    std::array<const char*, 4> models;
};

const std::array<Model, 14> models{{
    {"Opel", {"Astra", "Corsa", "Insignia", "Zafira"}},
    {"Volkswagen", {"Golf", "Passat", "Polo", "Touran"}},
    {"Skoda", {"Octavia", "Fabia", "Superb", "Rapid"}},
    {"Toyota", {"Corolla", "Yaris", "Auris", "RAV4"}},
    {"Ford", {"Focus", "Mondeo", "Fiesta", "Kuga"}},
    {"Renault", {"Clio", "Megane", "Scenic", "Laguna"}},
    {"Peugeot", {"308", "208", "3008", "Partner"}},
    {"Audi", {"A4", "A3", "A6", "Q5"}},
    {"BMW", {"320d", "520d", "X3", "118i"}},
    {"Fiat", {"Punto", "Panda", "Tipo", "Ducato"}},
    {"Hyundai", {"i30", "Tucson", "i20", "ix35"}},
    {"Kia", {"Ceed", "Sportage", "Rio", "Picanto"}},
    {"Mercedes-Benz", {"C 200", "E 220", "Sprinter", "Vito"}},
    {"Dacia", {"Duster", "Logan", "Sandero", ""}},
}};

// Titles are picked with replacement, so one order can hold the same title twice. Prices are drawn
// separately and do not depend on the title.
const QStringList itemTitles{
    QStringLiteral("Wymiana oleju silnikowego"), QStringLiteral("Filtr oleju"), QStringLiteral("Filtr powietrza"),
    QStringLiteral("Filtr kabinowy"), QStringLiteral("Filtr paliwa"), QStringLiteral("Klocki hamulcowe przód"),
    QStringLiteral("Klocki hamulcowe tył"), QStringLiteral("Tarcze hamulcowe przód"), QStringLiteral("Tarcze hamulcowe tył"),
    QStringLiteral("Płyn hamulcowy"), QStringLiteral("Wymiana rozrządu"), QStringLiteral("Pompa wody"),
    QStringLiteral("Pasek wielorowkowy"), QStringLiteral("Świece zapłonowe"), QStringLiteral("Świece żarowe"),
    QStringLiteral("Akumulator"), QStringLiteral("Diagnostyka komputerowa"), QStringLiteral("Geometria kół"),
    QStringLiteral("Wymiana opon"), QStringLiteral("Wyważanie kół"), QStringLiteral("Amortyzator przód"),
    QStringLiteral("Amortyzator tył"), QStringLiteral("Łącznik stabilizatora"), QStringLiteral("Końcówka drążka"),
    QStringLiteral("Wahacz przedni"), QStringLiteral("Sprzęgło komplet"), QStringLiteral("Koło dwumasowe"),
    QStringLiteral("Serwis klimatyzacji"), QStringLiteral("Odgrzybianie klimatyzacji"), QStringLiteral("Żarówka H7"),
    QStringLiteral("Wycieraczki"), QStringLiteral("Płyn chłodniczy"), QStringLiteral("Termostat"),
    QStringLiteral("Czujnik ABS"), QStringLiteral("Sonda lambda"), QStringLiteral("Tłumik końcowy"),
    QStringLiteral("Katalizator"), QStringLiteral("Łożysko koła"), QStringLiteral("Przegląd okresowy"),
    QStringLiteral("Регулировка фар"), QStringLiteral("Заміна масла коробки"), QStringLiteral("Robocizna"),
};

// Wraps one engine that each draw advances, so an added, removed or reordered draw shifts the
// values that follow it. The standard does not fix the algorithms of the distributions, so the
// same seed may give other data with another standard library.
class Random {
public:
    explicit Random(quint64 seed) : engine_(seed) {}
    // Returns 0 to bound - 1. The bound must be at least 1, because a distribution whose upper
    // limit lies below its lower one is undefined.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }
    // Both ends are included, and low must not exceed high.
    qint64 between(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(engine_); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }
    // Needs a non-empty list, since its size becomes the bound for below(). The reference points
    // into the list, so the list must outlive its use.
    template <class T>
    const T& pick(const QList<T>& list) { return list.at(below(static_cast<int>(list.size()))); }

private:
    std::mt19937_64 engine_;
};

// The part of a vehicle row that orders need later. Year, engine and engine power are not kept,
// which is why the order insert writes NULL for them.
struct VehicleData {
    QString id;
    QString brand;
    QString model;
    QString plate;
    std::optional<QString> vin;
    // Index into both the clients and phones vectors, not a database id.
    int owner = 0;
};

// The running number keeps plates distinct even though the six prefixes repeat: index 0 gives
// WX10000 and index 7 gives WA10007. Five digits is a minimum width, so from index 90000 on the
// number has six.
QString plateFor(int index)
{
    static const QStringList prefixes{QStringLiteral("WX"), QStringLiteral("WA"), QStringLiteral("KR"),
                                      QStringLiteral("PO"), QStringLiteral("GD"), QStringLiteral("WR")};
    return prefixes.at(index % prefixes.size()) + QStringLiteral("%1").arg(10000 + index, 5, 10, QLatin1Char('0'));
}

// Three letters plus the index padded to 14 digits make 17 characters, the usual VIN length. Index
// 42 gives WVW00000000000042.
QString vinFor(int index)
{
    return QStringLiteral("WVW%1").arg(index, 14, 10, QLatin1Char('0'));
}

}  // namespace

// Vehicles need at least one client, because the owner is found with a modulo by size.clients, and
// orders need at least one vehicle to draw from. The value of now closes the period in which
// orders are created, and size.years sets how far back it starts.
GeneratedWorkspace generateWorkspace(const QString& path, const QString& key, const WorkspaceSize& size,
                                     const QDateTime& now, quint64 seed)
{
    const auto database = AppDatabase::file(path, key);
    // The lambda captures the parameters by reference, so this function must not return before the
    // job has ended.
    auto done = database->run([&](Connection& connection) {
        Random random(seed);
        GeneratedWorkspace generated;
        // One transaction spans the inserts; SQLite would otherwise commit each statement on its
        // own, which is far slower for bulk data.
        connection.transaction([&] {
            connection.execute(QStringLiteral(
                "INSERT INTO workspace_profile (user_name, company_name, company_address) VALUES (?, ?, ?)"),
                               {QStringLiteral("Jan"), QStringLiteral("Warsztat"), QStringLiteral("Warszawa")});

            // Filled in step with phones: entry i of both vectors describes the same client.
            std::vector<std::pair<QString, QString>> clients;  // id, name
            std::vector<QString> phones;
            SqlStatement insertClient = connection.prepare(
                QStringLiteral("INSERT INTO clients (id, name, phone, search_text) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < size.clients; ++i) {
                const QString name = random.pick(firstNames) + QLatin1Char(' ') + random.pick(surnames);
                // The step of 37 keeps phones distinct: client 2 gets 500000074. The cast makes
                // the multiplication 64-bit, so a large i cannot overflow int.
                const QString phone = QString::number(500000000 + static_cast<qint64>(i) * 37);
                const QString id = newUuid7();
                insertClient.bindAll({id, name, phone, buildSearchText({name, phone})});
                (void)insertClient.step();
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so each reuse in these loops ends with a reset.
                insertClient.reset();
                clients.emplace_back(id, name);
                phones.push_back(phone);
            }

            std::vector<VehicleData> vehicles;
            SqlStatement insertVehicle = connection.prepare(QStringLiteral(
                "INSERT INTO vehicles (id, brand, model, plate, vin, year, engine, engine_power, search_text) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            SqlStatement insertLink =
                connection.prepare(QStringLiteral("INSERT INTO client_vehicles (client_id, vehicle_id) VALUES (?, ?)"));
            for (int i = 0; i < size.vehicles; ++i) {
                const Model& model = models.at(static_cast<std::size_t>(random.below(static_cast<int>(models.size()))));
                // Owners are handed out in turn: with 3 clients, vehicle 4 goes to client 1. With
                // fewer vehicles than clients, the last clients get none. Braces evaluate left to
                // right, which keeps the draws inside them in a fixed order.
                VehicleData vehicle{newUuid7(), QString::fromUtf8(model.brand),
                                    QString::fromUtf8(model.models.at(static_cast<std::size_t>(random.below(4)))),
                                    plateFor(i), std::nullopt, i % size.clients};
                // About 30% of vehicles keep an empty optional, so rows without a VIN occur as
                // well.
                if (random.chance(0.7)) {
                    vehicle.vin = vinFor(i);
                }
                insertVehicle.bindAll({vehicle.id, vehicle.brand, vehicle.model, vehicle.plate, vehicle.vin,
                                       random.between(1998, 2025), QStringLiteral("1.6 TDI"),
                                       QStringLiteral("%1 kW").arg(random.between(50, 180)),
                                       buildSearchText({vehicle.brand, vehicle.model, vehicle.plate, vehicle.vin})});
                (void)insertVehicle.step();
                insertVehicle.reset();
                // Uses the ids of both rows, so it comes after the client and the vehicle have
                // been inserted.
                insertLink.bindAll({clients.at(static_cast<std::size_t>(vehicle.owner)).first, vehicle.id});
                (void)insertLink.step();
                insertLink.reset();
                vehicles.push_back(vehicle);
            }

            const qint64 end = now.toSecsSinceEpoch();
            const qint64 start = now.addYears(-size.years).toSecsSinceEpoch();
            std::vector<qint64> createdTimes;
            createdTimes.reserve(static_cast<std::size_t>(size.orders));
            for (int i = 0; i < size.orders; ++i) {
                createdTimes.push_back(random.between(start, end));
            }
            // Sorting before the inserts lets order numbers, which are row ids, rise together with
            // created_at.
            std::sort(createdTimes.begin(), createdTimes.end());

            // The three NULLs and the 2300 are literals, so the bound list skips them: ten values
            // come before the NULLs, six after them, and the total is last.
            SqlStatement insertOrder = connection.prepare(QStringLiteral(
                "INSERT INTO orders (id, created_at, client_id, vehicle_id, client_name, client_phone, vehicle_brand, "
                "vehicle_model, vehicle_plate, vehicle_vin, vehicle_year, vehicle_engine, vehicle_engine_power, "
                "status, closed_at, mileage, note, discount_percent, work_discount_percent, vat_basis_points, "
                "total_gross) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, ?, ?, ?, ?, ?, ?, 2300, ?)"));
            SqlStatement setSearchText =
                connection.prepare(QStringLiteral("UPDATE orders SET search_text = ? WHERE number = ?"));
            SqlStatement insertItem = connection.prepare(QStringLiteral(
                "INSERT INTO order_items (id, order_id, position, title, work_gross, part_gross, part_cost_gross) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const qint64 createdAt : createdTimes) {
                // A few regular vehicles bring most of the work.
                const int vehicleIndex = random.chance(0.5) ? random.below(std::max(1, size.vehicles / 10))
                                                            : random.below(size.vehicles);
                const VehicleData& vehicle = vehicles.at(static_cast<std::size_t>(vehicleIndex));
                const auto& client = clients.at(static_cast<std::size_t>(vehicle.owner));
                const QString& phone = phones.at(static_cast<std::size_t>(vehicle.owner));

                const qint64 age = end - createdAt;
                OrderStatus status = OrderStatus::archived;
                // Orders younger than 14 days get one of the status values 0 to 2, so the cast
                // depends on how OrderStatus is numbered. Of the older ones about 15% are done and
                // the rest stay archived.
                if (age < 14 * 86400) {
                    status = static_cast<OrderStatus>(random.below(3));
                } else if (random.chance(0.15)) {
                    status = OrderStatus::done;
                }
                std::optional<qint64> closedAt;
                if (isClosedStatus(status)) {
                    // Closing falls one hour to five days after creation, but not later than end.
                    // An order created 1800 seconds before end is therefore closed at end.
                    closedAt = std::min(end, createdAt + random.between(3600, 5 * 86400));
                }

                const QString orderId = newUuid7();
                QList<OrderItem> items;
                const int itemCount = 1 + random.below(8);
                for (int position = 0; position < itemCount; ++position) {
                    // About 40% of items are work only, with a part price of 0. The others get a
                    // multiple of 100 between 2000 and 80000.
                    const qint64 part = random.chance(0.6) ? random.between(20, 800) * 100 : 0;
                    // Cost is 55 to 85 percent of the part price: 20000 at 70 percent gives 14000.
                    // Multiplying first keeps the integer division exact, as part is a multiple of
                    // 100. The second chance is drawn only when there is a part.
                    const qint64 cost = part > 0 && random.chance(0.9) ? part * random.between(55, 85) / 100 : 0;
                    items.append(OrderItem{newUuid7(), random.pick(itemTitles), random.between(5, 60) * 1000, part, cost});
                }
                const qint64 discount = random.chance(0.2) ? random.between(1, 15) : 0;
                const qint64 workDiscount = random.chance(0.1) ? random.between(1, 10) : 0;
                // The 2300 must equal the vat_basis_points literal in the order insert, or the
                // stored total would not match the stored rate. Note that workDiscount is the last
                // argument here but directly follows discount in the bound values.
                const qint64 total = calculateOrderTotals(discount, items, 2300, workDiscount).totalGross;
                std::optional<QString> note;
                if (random.chance(0.3)) {
                    note = QStringLiteral("Klient prosi o telefon przed odbiorem");
                }

                // Client and vehicle details are stored in the order itself beside the two ids,
                // taken from the vectors without reading the database again.
                insertOrder.bindAll({orderId, createdAt, client.first, vehicle.id, client.second, phone, vehicle.brand,
                                     vehicle.model, vehicle.plate, vehicle.vin, enumName(status), closedAt,
                                     random.between(20000, 350000), note, discount, workDiscount, total});
                (void)insertOrder.step();
                insertOrder.reset();
                // Read this before the items are inserted, because later inserts on the connection
                // can replace the last row id. The search text includes the number, which exists
                // only after the insert, hence the separate UPDATE.
                const qint64 number = connection.lastInsertRowId();
                setSearchText.bindAll({buildOrderSearchText(number, client.second, phone, vehicle.brand, vehicle.model,
                                                            vehicle.plate, vehicle.vin),
                                       number});
                (void)setSearchText.step();
                setSearchText.reset();
                // Items follow their order row, so order_id refers to a row that already exists.
                // Positions count from 0 in the order of creation.
                for (qsizetype position = 0; position < items.size(); ++position) {
                    const OrderItem& item = items.at(position);
                    insertItem.bindAll({item.id, orderId, position, item.title, item.workGross, item.partGross,
                                        item.partCostGross});
                    (void)insertItem.step();
                    insertItem.reset();
                }
                ++generated.orders;
                generated.items += items.size();
            }
        });
        (void)connection.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The checkpoint runs after the transaction, since SQLite cannot checkpoint from inside an
        // open write transaction. TRUNCATE moves the log into the main file and cuts the log to
        // zero length.
        return generated;
    });
    // The counts exist only once the job has returned, so taking them also ends the need for the
    // captured references.
    const GeneratedWorkspace generated = done.result();
    // Waiting here means the close has finished before the caller gets the counts and may open the
    // file itself.
    database->close().waitForFinished();
    return generated;
}
