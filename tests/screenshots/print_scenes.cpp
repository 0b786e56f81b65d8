// Scenes of the order print page: loaded (wide and narrow), loading, load failure, preview failure.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "core/container.h"
#include "features/printing/ui/local_order_documents.h"
#include "features/printing/ui/order_pdf_preview.h"
#include "support/frame_fakes.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Each value changes one thing in PrintScene's setup: loadFailed stores no order, loading holds
// the store's calls, previewFailed alters the font path, and loaded changes nothing.
enum class PrintState { loaded, loading, loadFailed, previewFailed };

Order sampleOrder()
{
    // The fixed values, the creation time included, keep the picture the same from run to run. A
    // rate of 2300 basis points is 23 % VAT.
    Order order;
    order.id = QStringLiteral("o1");
    order.number = 1234;
    order.createdAt = QDateTime(QDate(2026, 12, 27), QTime(10, 15));
    order.client = Client{QStringLiteral("c1"), QStringLiteral("Anna Kowalska"), QStringLiteral("600100200")};
    order.vehicle.brand = QStringLiteral("Volkswagen");
    order.vehicle.model = QStringLiteral("Passat");
    order.vehicle.plate = QStringLiteral("WPI 12345");
    order.vehicle.vin = QStringLiteral("WVWZZZ3CZWE123456");
    order.mileage = 187000;
    order.vatBasisPoints = 2300;
    order.discountPercent = 10;
    order.items = {OrderItem{QStringLiteral("i1"), QStringLiteral("Wymiana oleju i filtrów"), 15000, 22000, 0},
        OrderItem{QStringLiteral("i2"), QStringLiteral("Wymiana klocków hamulcowych przód"), 20000, 34000, 0}};
    return order;
}

// Holds the container and the router for as long as the scene is shown.
class PrintScene final : public QWidget {
public:
    // Everything the page reads is put into the fakes and the container first; the router is
    // created and sent to the order only after that, because the navigation is what starts the
    // page reading.
    explicit PrintScene(PrintState state) : fakes_(container_)
    {
        fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto-Serwis Kowalski & Syn"));
        // For loadFailed the sample is left out, so the route below asks for an id that was never
        // stored.
        if (state != PrintState::loadFailed) {
            fakes_.orders->orders = {sampleOrder()};
        }
        fakes_.orders->calls.hold(state == PrintState::loading);
        DocumentFontAssets fonts;
        // The order itself still loads in this state; only the font path handed to the document
        // code differs, which confines the failure to the preview.
        if (state == PrintState::previewFailed) {
            fonts.regular = QStringLiteral(":/missing/Roboto-Regular.ttf");
        }
        container_.bind<OrderDocuments>(orderDocumentsProvider, std::make_shared<LocalOrderDocuments>(fonts));
        router_ = createAppRouter(WorkspaceReady{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
        static_cast<void>(router_->go(AppRoutes::orderPrint(QStringLiteral("o1"))));
    }
    // The router goes while the container, the fakes and the child widgets still exist; the base
    // class deletes the children only after this body and the members are done.
    ~PrintScene() override { router_.reset(); }

private:
    // The order of these fields matters: fakes_ is constructed from container_, so container_ has
    // to be declared first.
    Container container_;
    FrameFakes fakes_;
    std::unique_ptr<AppRouter> router_;
};

// Waits until the preview has its pages (or its failure) drawn.
void settlePreview(QWidget* window)
{
    // Polls at most 200 times with 20 ms between, about 4 seconds, then goes on regardless, so a
    // stuck preview still yields a picture instead of hanging the run.
    for (int i = 0; i < 200; ++i) {
        auto* preview = window->findChild<OrderPdfPreview*>();
        if (preview != nullptr && !preview->isBuilding()) {
            break;
        }
        QTest::qWait(20);
    }
    QTest::qWait(100);
}

ScreenshotScene scene(const char* name, QSize size, PrintState state)
{
    return ScreenshotScene{.name = QString::fromLatin1(name),
        .size = size,
        .build = [state](const ScreenshotContext&) -> QWidget* { return new PrintScene(state); },
        .afterShow = settlePreview};
}

std::vector<ScreenshotScene> printScenes()
{
    std::vector<ScreenshotScene> scenes;
    ScreenshotScene wide = scene("print_loaded_1000", {1000, 700}, PrintState::loaded);
    wide.languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
    scenes.push_back(std::move(wide));
    ScreenshotScene narrow = scene("print_loaded_700", {700, 700}, PrintState::loaded);
    narrow.languages = {QStringLiteral("pl"), QStringLiteral("uk")};
    scenes.push_back(std::move(narrow));
    scenes.push_back(scene("print_loading", {1000, 560}, PrintState::loading));
    ScreenshotScene failed = scene("print_load_failed", {1000, 560}, PrintState::loadFailed);
    failed.languages = {QStringLiteral("pl"), QStringLiteral("ru")};
    scenes.push_back(std::move(failed));
    scenes.push_back(scene("print_preview_failed", {1000, 560}, PrintState::previewFailed));
    return scenes;
}

// Runs during static initialisation, before QApplication exists, so printScenes() may only
// describe scenes; widgets are created later, inside build.
const bool registered = registerScreenshotScenes(printScenes());

}  // namespace
