// Scenes of the record screens: the clients, vehicles and packages pages in the shell, their
// forms, pickers, linked sections, the unlink question and the details dialogs.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "core/container.h"
#include "core/widgets/app_text_field.h"

#include "features/clients/ui/client_form_dialog.h"
#include "features/clients/ui/client_picker_dialog.h"
#include "features/links/ui/linked_items_section.h"
#include "features/orders/ui/order_record_details_dialogs.h"
#include "features/service_packages/ui/service_package_form_dialog.h"
#include "features/service_packages/ui/service_package_picker_dialog.h"
#include "features/service_packages/ui/service_package_tile.h"
#include "features/service_packages/ui/service_packages_page.h"
#include "features/vehicles/ui/vehicle_form_dialog.h"
#include "features/vehicles/ui/vehicle_picker_dialog.h"
#include "support/frame_fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The number becomes the id, so 3 gives "v-3"; the links in fill() refer to vehicles by these ids.
// An absent VIN or year is passed as nullopt, not as an empty value.
Vehicle vehicle(int i, const QString& brand, const QString& model, const QString& plate, std::optional<QString> vin,
    std::optional<qint64> year)
{
    return Vehicle{QStringLiteral("v-%1").arg(i), brand, model, plate, std::move(vin), year, std::nullopt,
        std::nullopt};
}

// The shell with sample records, held for as long as the scene is shown.
class RecordScene final : public QWidget {
public:
    // With empty set, the stores stay as the fakes create them, which gives the pages their empty
    // state. Filling comes before the navigation, so the first page shown already finds its
    // records.
    explicit RecordScene(const QString& location, bool empty = false) : fakes_(container_)
    {
        fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Kowalski & Syn"));
        if (!empty) {
            fill(*fakes_.records);
        }
        router_ = createAppRouter(WorkspaceReady{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
        static_cast<void>(router_->go(location));
    }
    // Drops the router before the members it was created from and before the base class deletes
    // the child widgets.
    ~RecordScene() override { router_.reset(); }

    // Dialogs opened over the scene get the same container and router as the page behind them, so
    // they work on the records that fill() stored.
    [[nodiscard]] PageContext context() { return PageContext{container_, *router_}; }
    [[nodiscard]] FakeRecordStores& records() { return *fakes_.records; }

private:
    // The ids tie the records together: order counts and links name clients and vehicles by id, so
    // changing an id here means changing it in those places and in the dialogs' samples too.
    static void fill(FakeRecordStores& records)
    {
        const Client clients[]{{QStringLiteral("c-1"), QStringLiteral("Anna Kowalska"), QStringLiteral("600100200")},
            {QStringLiteral("c-2"), QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Kowalski & Syn Spółka Jawna"),
                QStringLiteral("126001002")},
            {QStringLiteral("c-3"), QStringLiteral("Jan Nowak"), QStringLiteral("501200300")}};
        for (const Client& client : clients) {
            records.clients->put(client);
        }
        // The client c-3 gets no entry, so the list also shows a client for whom no count was set,
        // next to a small and a three-digit one.
        records.clients->orderCounts.insert(QStringLiteral("c-1"), 3);
        records.clients->orderCounts.insert(QStringLiteral("c-2"), 128);
        records.vehicles->put(vehicle(1, QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA12345"),
            QStringLiteral("W0L0AHL3555123456"), 2015));
        // Has a long model name and neither VIN nor year, so the list is also drawn with the
        // optional values absent.
        records.vehicles->put(vehicle(2, QStringLiteral("Volkswagen"), QStringLiteral("Transporter T6.1 Kombi Long"),
            QStringLiteral("DW1234XYZ"), std::nullopt, std::nullopt));
        records.vehicles->put(vehicle(3, QStringLiteral("Škoda"), QStringLiteral("Octavia"), QStringLiteral("KR9C555"),
            QStringLiteral("TMBJJ7NE8J0123456"), 2019));
        // A plate of the longest length the form takes.
        records.vehicles->put(vehicle(4, QStringLiteral("Mercedes-Benz"), QStringLiteral("Sprinter"),
            QStringLiteral("DW 1234567890 ABCDEF"), std::nullopt, 2021));
        // Only c-1 is linked, to v-1 and v-3; the other clients and vehicles show their linked
        // sections without entries.
        records.links->pairs.insert({QStringLiteral("c-1"), QStringLiteral("v-1")});
        records.links->pairs.insert({QStringLiteral("c-1"), QStringLiteral("v-3")});
        // One package with three items and one with a single item but a long name, so that both
        // the item list and the title are put under strain.
        records.packages->put({QStringLiteral("p-1"), QStringLiteral("Przegląd okresowy"),
            {{QStringLiteral("Wymiana oleju silnikowego z filtrem"), 12000},
                {QStringLiteral("Wymiana filtra powietrza"), 4550}, {QStringLiteral("Kontrola hamulców"), 5000}}});
        records.packages->put({QStringLiteral("p-2"), QStringLiteral("Wymiana rozrządu z pompą wody i paskiem osprzętu"),
            {{QStringLiteral("Rozrząd"), 145000}}});
    }

    Container container_;
    FrameFakes fakes_;
    std::unique_ptr<AppRouter> router_;
};

// The cast is unchecked. It holds because dialog() is the only caller and its build function
// returns a RecordScene.
RecordScene* sceneOf(QWidget* window)
{
    return static_cast<RecordScene*>(window);
}

// Handling an event can post further ones, such as a load finishing and then asking for a new
// layout, so several rounds are run instead of one.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// Settles first so that a dialog opened just before has its buttons in place, and again afterwards
// so that the click's effects are done when it returns. If no visible button has the name, nothing
// happens and no error is raised.
void clickIn(QWidget* window, const QString& name)
{
    settle();
    // The search goes through all descendants, so the same object name may turn up in a hidden
    // page as well; the first visible match is clicked and the rest are left alone.
    for (auto* button : window->findChildren<QAbstractButton*>(name)) {
        if (button->isVisible()) {
            button->click();
            break;
        }
    }
    settle();
}

// Fills the first visible match that is or contains a text field. Unlike clickIn() it does not
// settle, so callers can fill several fields in a row; clickIn() then does the settling before the
// save.
void typeIn(QWidget* window, const QString& name, const QString& text)
{
    for (auto* widget : window->findChildren<QWidget*>(name)) {
        if (!widget->isVisible()) {
            continue;
        }
        // The name may sit on the text field itself or on a widget wrapped around it; in the
        // second case the field inside is looked up.
        auto* field = qobject_cast<AppTextField*>(widget);
        field = field ? field : widget->findChild<AppTextField*>();
        if (field) {
            field->input()->setText(text);
            // Setting the text of a line edit from code emits textChanged but not textEdited, so
            // the signal is sent by hand to make the form treat the value as typed by the user.
            Q_EMIT field->input()->textEdited(text);
            return;
        }
    }
}

// Each page scene is rendered in three languages and, by default, three themes, so one call here
// leads to nine pictures.
ScreenshotScene page(const QString& name, const QString& location, QSize size, bool empty = false)
{
    return ScreenshotScene{.name = name,
        .size = size,
        .build = [location, empty](const ScreenshotContext&) -> QWidget* { return new RecordScene(location, empty); },
        .afterShow = [](QWidget*) { settle(); },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}};
}

// Opens the dialog in afterShow, not in build, because it needs a window that is already shown as
// its parent. The dashboard serves as the background. Polish alone is the default; scenes whose
// texts should be checked in each language pass their own list.
ScreenshotScene dialog(const QString& name, QSize size, std::function<void(RecordScene*)> open,
    QStringList languages = {QStringLiteral("pl")})
{
    return ScreenshotScene{.name = name,
        .size = size,
        .build = [](const ScreenshotContext&) -> QWidget* { return new RecordScene(QStringLiteral("/dashboard")); },
        .afterShow =
            [open](QWidget* window) {
                // The shell finishes its own loading first, so the dialog opens over a complete
                // page; the second round lets the dialog load and lay itself out. The open
                // callback is captured by copy because the scene is run long after dialog() has
                // returned.
                settle();
                open(sceneOf(window));
                settle();
            },
        .languages = std::move(languages)};
}

// Equal to the first client that fill() stores, so a form opened with it edits a record the stores
// know.
const Client storedClient{QStringLiteral("c-1"), QStringLiteral("Anna Kowalska"), QStringLiteral("600100200")};

std::vector<ScreenshotScene> recordScenes()
{
    const QStringList all{QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
    std::vector<ScreenshotScene> scenes;
    // Two widths times three pages make six scenes; the width is part of the name, since the
    // output files are named after the scene and would overwrite each other otherwise.
    for (const int width : {1000, 599}) {
        scenes.push_back(page(QStringLiteral("records_clients_%1").arg(width), QStringLiteral("/clients"), {width, 640}));
        scenes.push_back(
            page(QStringLiteral("records_vehicles_%1").arg(width), QStringLiteral("/vehicles"), {width, 640}));
        scenes.push_back(page(QStringLiteral("records_packages_%1").arg(width), QStringLiteral("/orders/service-packages"),
            {width, 640}));
    }
    scenes.push_back(page(QStringLiteral("records_clients_empty"), QStringLiteral("/clients"), {1000, 500}, true));
    scenes.push_back(page(QStringLiteral("records_vehicles_empty"), QStringLiteral("/vehicles"), {1000, 500}, true));
    scenes.push_back(
        page(QStringLiteral("records_packages_empty"), QStringLiteral("/orders/service-packages"), {1000, 560}, true));
    ScreenshotScene openTiles = page(QStringLiteral("records_packages_open"), QStringLiteral("/orders/service-packages"),
        {1000, 700});
    // Replaces the handler that page() installed, so it has to settle by itself: the tiles must
    // exist before they can be found, and opening them changes the layout.
    openTiles.afterShow = [](QWidget* window) {
        settle();
        for (auto* tile : window->findChildren<ServicePackageTile*>()) {
            tile->setOpen(true);
        }
        settle();
    };
    scenes.push_back(openTiles);

    scenes.push_back(dialog(QStringLiteral("records_client_form_new"), {1000, 640}, [](RecordScene* scene) {
        // The result is kept but not waited for. The dialog has to stay open for the picture, so
        // waiting here for it to close would never end. The other dialog scenes follow the same
        // pattern.
        [[maybe_unused]] auto closed = showClientFormDialog(scene, scene->context());
    }, all));
    scenes.push_back(dialog(QStringLiteral("records_client_form_duplicate"), {1000, 640}, [](RecordScene* scene) {
        [[maybe_unused]] auto closed = showClientFormDialog(scene, scene->context());
        typeIn(scene, QStringLiteral("clientName"), QStringLiteral("Anna"));
        // Without the prefix +48 and the spaces this is 126001002, the phone of the stored client
        // c-2. The name differs on purpose, so the phone alone makes the two match, even though it
        // is written in another form.
        typeIn(scene, QStringLiteral("clientPhone"), QStringLiteral("+48 126 001 002"));
        clickIn(scene, QStringLiteral("clientSave"));
    }, all));
    scenes.push_back(dialog(QStringLiteral("records_client_form_stored"), {1000, 720}, [](RecordScene* scene) {
        [[maybe_unused]] auto closed = showClientFormDialog(scene, scene->context(), storedClient);
    }, all));
    scenes.push_back(dialog(QStringLiteral("records_client_form_failed"), {599, 720}, [](RecordScene* scene) {
        // Armed before the form opens, so the failure is already waiting when the save is clicked
        // at the end.
        scene->records().clients->failNext(QStringLiteral("findDuplicate"), StorageFailure(QStringLiteral("disk")));
        [[maybe_unused]] auto closed = showClientFormDialog(scene, scene->context(), storedClient);
        clickIn(scene, QStringLiteral("clientSave"));
    }, all));
    scenes.push_back(dialog(QStringLiteral("records_vehicle_form_stored"), {1000, 900}, [](RecordScene* scene) {
        // Repeats the values fill() stores for v-1, which is linked to c-1, so the form's linked
        // section has something to show.
        [[maybe_unused]] auto closed = showVehicleFormDialog(scene, scene->context(),
            vehicle(1, QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA12345"),
                QStringLiteral("W0L0AHL3555123456"), 2015));
    }, all));
    scenes.push_back(dialog(QStringLiteral("records_vehicle_form_errors"), {599, 900}, [](RecordScene* scene) {
        [[maybe_unused]] auto closed = showVehicleFormDialog(scene, scene->context());
        // A plate that is not empty but has no letter or digit, and a year just short of 1900,
        // give the form two bad values at once; the click on save then submits both.
        typeIn(scene, QStringLiteral("vehiclePlate"), QStringLiteral("- -"));
        typeIn(scene, QStringLiteral("vehicleYear"), QStringLiteral("1899"));
        clickIn(scene, QStringLiteral("vehicleSave"));
    }, all));
    scenes.push_back(dialog(QStringLiteral("records_client_picker"), {1000, 640}, [](RecordScene* scene) {
        [[maybe_unused]] auto picked = showClientPicker(scene, scene->context());
    }));
    scenes.push_back(dialog(QStringLiteral("records_vehicle_picker_suggested"), {1000, 720}, [](RecordScene* scene) {
        QList<Vehicle> suggested;
        // Ids run from v-10 to v-19 and so stay clear of the stored v-1 to v-4. The first plate is
        // a long one, the others run from KR1AB to KR9AB, which shows both lengths in one list.
        for (int i = 0; i < 10; ++i) {
            suggested << vehicle(10 + i, QStringLiteral("Mercedes-Benz"), QStringLiteral("Sprinter 316 CDI"),
                i == 0 ? QStringLiteral("WPR1234567XYZ") : QStringLiteral("KR%1AB").arg(i), std::nullopt, std::nullopt);
        }
        [[maybe_unused]] auto picked =
            showVehiclePicker(scene, scene->context(), FormSaveMode::draft, suggested);
    }));
    // The two widths differ by a single pixel, so the pictures show the question on either side of
    // that step.
    for (const int width : {560, 559}) {
        scenes.push_back(dialog(QStringLiteral("records_unlink_%1").arg(width), {width, 560}, [](RecordScene* scene) {
            [[maybe_unused]] auto asked = confirmUnlink(scene, QStringLiteral("Opel Astra, WA12345"));
        }, all));
    }
    for (const int width : {1000, 599}) {
        scenes.push_back(dialog(QStringLiteral("records_package_form_%1").arg(width), {width, 720},
            [](RecordScene* scene) {
                [[maybe_unused]] auto closed = showServicePackageFormDialog(scene, scene->context(),
                    ServicePackage{QStringLiteral("p-1"), QStringLiteral("Przegląd okresowy"),
                        {{QStringLiteral("Wymiana oleju silnikowego z filtrem"), 12000},
                            {QStringLiteral("Wymiana filtra powietrza"), 4550}}});
                // Two items mean two amount fields with this name; typeIn() stops at the first
                // visible one, so just one row gets the value with three decimals and the other
                // keeps its valid amount.
                typeIn(scene, QStringLiteral("packageItemAmount"), QStringLiteral("12,345"));
                clickIn(scene, QStringLiteral("packageSave"));
            }, all));
    }
    scenes.push_back(dialog(QStringLiteral("records_package_picker"), {1000, 720}, [](RecordScene* scene) {
        [[maybe_unused]] auto picked = showServicePackagePicker(scene, scene->context());
        // dialog() settles only after this callback returns, which is too late here: the picker's
        // tiles have to be loaded before the search below can find them.
        settle();
        for (auto* tile : scene->findChildren<ServicePackageTile*>()) {
            tile->setOpen(true);
            // One open tile is enough; the rest stay closed so that both states appear in the same
            // picture.
            break;
        }
    }));
    scenes.push_back(dialog(QStringLiteral("records_details_vehicle"), {1000, 720}, [](RecordScene* scene) {
        // The same car as v-1 but without VIN and year, so the dialog is drawn with these values
        // absent.
        [[maybe_unused]] auto closed = showVehicleDetailsDialog(scene, scene->context(),
            vehicle(1, QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA12345"), std::nullopt,
                std::nullopt),
            false);
    }, all));
    scenes.push_back(dialog(QStringLiteral("records_details_client"), {599, 640}, [](RecordScene* scene) {
        [[maybe_unused]] auto closed = showClientDetailsDialog(scene, scene->context(), storedClient, false);
    }));
    return scenes;
}

// The list is built before main() starts. Code that needs a QApplication therefore belongs in the
// build and afterShow callbacks, not directly in recordScenes().
const bool registered = registerScreenshotScenes(recordScenes());

}  // namespace
