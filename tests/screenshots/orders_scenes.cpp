// Scenes of the order editor at its three arrangements, in its states and with its dialog.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "core/container.h"
#include "core/money.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/suggestion_text_field.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/orders/ui/order_editor.h"
#include "features/orders/ui/order_editor_parts.h"
#include "features/orders/ui/order_form_page.h"
#include "support/fake_order_form_preference.h"
#include "support/frame_fakes.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows the order editor inside the real shell and brings it into a wanted state before the
// picture is taken. An EditorSetup says which order is stored and what happens to it; EditorScene
// fills the fakes from it and opens the route, and settle, run after showing, resizes, switches
// the basis and types. Eighteen scenes are registered at static initialisation, the last being a
// dialog over an empty widget. The sample order's id is the one in the route, so a change to
// either has to be made in both.
Order sampleOrder(OrderStatus status)
{
    Order order;
    order.id = QStringLiteral("o1");
    order.number = 1042;
    order.createdAt = QDateTime(QDate(2026, 12, 3), QTime(9, 15));
    order.client = Client{QStringLiteral("c1"), QStringLiteral("Katarzyna Wiśniewska-Zielińska"), QStringLiteral("601234567")};
    order.vehicle.id = QStringLiteral("v1");
    order.vehicle.brand = QStringLiteral("Škoda");
    order.vehicle.model = QStringLiteral("Octavia Combi");
    order.vehicle.plate = QStringLiteral("KR 5G218");
    order.vehicle.vin = QStringLiteral("TMBJJ7NE8L0123456");
    order.vehicle.year = 2019;
    order.status = status;
    order.note = QStringLiteral("Klient prosi o telefon przed wymianą tarcz.");
    order.mileage = 148230;
    order.discountPercent = 5;
    order.vatBasisPoints = 2300;
    order.items = {
        OrderItem{QStringLiteral("i1"), QStringLiteral("Wymiana oleju i filtrów"), 18000, 24600, 17000},
        OrderItem{QStringLiteral("i2"), QStringLiteral("Klocki hamulcowe przód"), 12000, 31500, 22000},
        OrderItem{QStringLiteral("i3"), QStringLiteral("Diagnostyka komputerowa"), 9900, 0, 0},
    };
    return order;
}

// The stored order with lines at the largest amount an input takes.
Order largestOrder()
{
    // Everything but the discount and the lines comes from the sample order, including its id, so
    // the same route opens it.
    Order order = sampleOrder(OrderStatus::inProgress);
    // With no discount nothing is taken off the sums, which keeps them as wide as these lines can
    // make them.
    order.discountPercent = 0;
    order.items = {
        OrderItem{QStringLiteral("i1"), QStringLiteral("Wymiana silnika z osprzętem"), largestMoneyAmount,
            largestMoneyAmount, largestMoneyAmount},
        OrderItem{QStringLiteral("i2"), QStringLiteral("Ремонт коробки передач"), largestMoneyAmount,
            largestMoneyAmount, largestMoneyAmount},
        OrderItem{QStringLiteral("i3"), QStringLiteral("Діагностика"), largestMoneyAmount, 0, 0},
    };
    return order;
}

// The defaults describe a new order with statuses on. With largest set, stored must have a value
// too: it no longer picks the order's status, but it still decides which route is opened.
struct EditorSetup {
    std::optional<OrderStatus> stored;  // none: a new order
    bool details = false;
    bool statuses = true;
    bool netBasis = false;
    bool errors = false;
    bool largest = false;
    int cameFromWidth = 0;  // shown at this width first, as when the user narrows the window
};

// Holds the container and the router while the editor is shown.
class EditorScene final : public QWidget {
public:
    // Fills the fakes and binds the preference first and creates the router last, so the page
    // finds its data from the start. Only the state that needs a shown editor is left to settle.
    explicit EditorScene(const EditorSetup& setup) : fakes_(container_), setup_(setup)
    {
        fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Kowalski"));
        fakes_.workRules->stored.showOrderStatuses = setup.statuses;
        preference_->stored = setup.details;
        container_.bind<OrderFormPreference>(orderFormPreferenceProvider, preference_);
        // The largest order wins over the sample one. Both have the same id, so just one of them
        // is put in the store.
        if (setup.largest) {
            fakes_.orders->orders.append(largestOrder());
        } else if (setup.stored) {
            fakes_.orders->orders.append(sampleOrder(*setup.stored));
        }
        router_ = createAppRouter(WorkspaceReady{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
        static_cast<void>(router_->go(setup.stored ? QStringLiteral("/orders/o1") : QStringLiteral("/orders/new")));
    }
    // The router is let go before the container it was created with.
    ~EditorScene() override { router_.reset(); }

    // Must run after the scene is shown. The steps go from size to basis to typing, and each works
    // on the editor that the first passes have brought up.
    void settle()
    {
        // A single pass may queue further work, such as a load whose answer builds the page, so
        // the events are processed several times over.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
        }
        auto* page = findChild<OrderFormPage*>();
        // Without a page or its editor there is nothing to set, and the scene stays as it is.
        if (page == nullptr || page->editor() == nullptr) {
            return;
        }
        if (setup_.cameFromWidth > 0) {
            const QSize size = this->size();
            // Only the width changes on the way. The passes before the return let the layout
            // really take the wider form; two resizes in a row would show no narrowing.
            resize(setup_.cameFromWidth, size.height());
            for (int i = 0; i < 5; ++i) {
                QApplication::processEvents();
            }
            resize(size);
        }
        OrderEditorController& editor = page->editor()->controller();
        // The basis is switched before anything is typed, so the typed amount is entered under the
        // basis being shown.
        if (setup_.netBasis) {
            editor.setInputBasis(AmountBasis::net);
        }
        if (setup_.errors) {
            // Typed as the user types, through the inputs.
            const auto type = [](QLineEdit* input, const QString& text) {
                input->setText(text);
                // QLineEdit sends textEdited only for the user's own edits and not for setText, so
                // it is sent by hand to reach whatever listens for typing.
                Q_EMIT input->textEdited(text);
            };
            // Letters among the digits make this and the work amount below unreadable as numbers,
            // while the title is an ordinary text.
            type(page->findChild<AppTextField*>(QStringLiteral("orderMileage"))->input(), QStringLiteral("12a"));
            // Takes the first line of the table, so the editor needs at least one, for a new order
            // as well.
            OrderItemEditor* row = page->editor()->rowEditors().front();
            type(row->titleInput()->input(), QStringLiteral("Wymiana rozrządu"));
            type(row->amountInput(OrderItemAmount::work)->input(), QStringLiteral("12,5x"));
            // Saving is what a user would try next with such inputs. The task is not awaited and
            // its result is not used; the passes below give it the event loop.
            QCoro::Task<bool> saving = editor.save();
            Q_UNUSED(saving);
        }
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
        }
    }

private:
    Container container_;
    FrameFakes fakes_;
    // Created with the scene, so the constructor can set the stored value before binding it.
    std::shared_ptr<FakeOrderFormPreference> preference_ = std::make_shared<FakeOrderFormPreference>();
    std::unique_ptr<AppRouter> router_;
    // A copy, since settle runs long after the constructor's argument is gone.
    EditorSetup setup_;
};

// The cast after showing holds because the build callback beside it always returns an EditorScene.
// An empty language list leaves the scene's own default in place.
ScreenshotScene editorScene(const QString& name, QSize size, EditorSetup setup, QStringList languages = {})
{
    ScreenshotScene scene{.name = name,
        .size = size,
        .build = [setup](const ScreenshotContext&) -> QWidget* { return new EditorScene(setup); },
        .afterShow = [](QWidget* scene) { static_cast<EditorScene*>(scene)->settle(); }};
    if (!languages.isEmpty()) {
        scene.languages = languages;
    }
    return scene;
}

std::vector<ScreenshotScene> orderScenes()
{
    const QStringList all{QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
    std::vector<ScreenshotScene> scenes;
    // One width for each arrangement, with a new and a stored order at each. The stored one is
    // taken in every language only at 1280.
    for (const int width : {1280, 1000, 700}) {
        scenes.push_back(editorScene(QStringLiteral("orders_editor_new_%1").arg(width), {width, 820}, {}));
        scenes.push_back(editorScene(QStringLiteral("orders_editor_stored_%1").arg(width), {width, 900},
            {.stored = OrderStatus::inProgress, .details = true}, width == 1280 ? all : QStringList{}));
    }
    // The long Polish name and vehicle in the record cards, in every language, narrow and wide.
    for (const int width : {600, 1920}) {
        scenes.push_back(editorScene(QStringLiteral("orders_editor_stored_%1").arg(width), {width, 900},
            {.stored = OrderStatus::inProgress, .details = true}, all));
    }
    // Built at 658, widened to 1000 and brought back, to show that a narrowed window ends up
    // properly laid out.
    scenes.push_back(editorScene(QStringLiteral("orders_editor_stored_658_narrowed"), {658, 900},
        {.stored = OrderStatus::inProgress, .details = true, .cameFromWidth = 1000}));
    scenes.push_back(editorScene(QStringLiteral("orders_editor_net_details"), {1280, 900},
        {.stored = OrderStatus::done, .details = true, .netBasis = true}));
    scenes.push_back(editorScene(QStringLiteral("orders_editor_locked_statuses"), {1280, 900},
        {.stored = OrderStatus::archived, .details = true}));
    scenes.push_back(editorScene(QStringLiteral("orders_editor_locked_no_statuses"), {1000, 900},
        {.stored = OrderStatus::archived, .details = true, .statuses = false}, all));
    // A new order with nothing stored, so the typed values are the only ones in the editor.
    scenes.push_back(editorScene(QStringLiteral("orders_editor_errors"), {1280, 820}, {.stored = std::nullopt, .errors = true}));
    // The item table and its sum band at the default window with the largest amounts.
    scenes.push_back(editorScene(QStringLiteral("orders_editor_largest_1280"), {1280, 820},
        {.stored = OrderStatus::inProgress, .details = true, .largest = true}, all));
    // Beside the rail the table is narrower: the headings of the amount columns wrap onto two lines.
    scenes.push_back(editorScene(QStringLiteral("orders_editor_largest_1180"), {1180, 820},
        {.stored = OrderStatus::inProgress, .details = true, .largest = true}, all));
    scenes.push_back(editorScene(QStringLiteral("orders_editor_largest_net_1180"), {1180, 820},
        {.stored = OrderStatus::inProgress, .details = true, .netBasis = true, .largest = true}, all));
    scenes.push_back(editorScene(QStringLiteral("orders_editor_largest_errors_1280"), {1280, 820},
        {.stored = OrderStatus::inProgress, .details = true, .errors = true, .largest = true}, all));
    // The dialog needs just a parent, so the scene is an empty widget and the dialog opens once
    // that is on screen.
    scenes.push_back(ScreenshotScene{.name = QStringLiteral("orders_closed_dialog"),
        .size = {700, 400},
        .build = [](const ScreenshotContext&) -> QWidget* { return new QWidget; },
        .afterShow = [](QWidget* scene) {
            // The future would give the user's choice, which nobody makes here, so it is not
            // waited for.
            QFuture<std::optional<OrderAfterFinish>> shown = showOrderClosedDialog(scene, 1042);
            Q_UNUSED(shown);
        },
        .languages = all});
    return scenes;
}

const bool registered = registerScreenshotScenes(orderScenes());

}  // namespace
