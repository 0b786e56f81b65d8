/*
 * Builds the page that edits one order and keeps it in step with an OrderEditorController, which
 * holds the values and runs the flows. The constructor makes the lasting widgets once, while the
 * item rows are thrown away and rebuilt as needed. User input goes to the controller; its signals
 * come back to refresh, rebuildRows or refreshTotals, which read its state anew. The controller is
 * also handed this page, whose methods open pickers, questions and other routes. The page's width
 * picks one of three arrangements, and the width of the items area picks table or cards.
 */
#include "features/orders/ui/order_editor.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/async.h"
#include "core/container.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/text_rules.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_multi_line_field.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/app_switch.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/hover_highlight.h"
#include "core/widgets/plate_chip.h"
#include "core/widgets/retranslate.h"
#include "core/widgets/suggestion_text_field.h"
#include "features/clients/ui/client_picker_dialog.h"
#include "features/orders/domain/order_editor_figures.h"
#include "features/orders/ui/order_editor_parts.h"
#include "features/orders/ui/order_record_details_dialogs.h"
#include "features/orders/ui/order_status_chip.h"
#include "features/service_packages/ui/service_package_picker_dialog.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/tour/ui/tour_step.h"
#include "features/vehicles/ui/vehicle_picker_dialog.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Turns the dialog's answer into the controller's own enum. The future is taken by value so that
// it lives in the coroutine's frame across the await. Whatever is neither discard nor save ends as
// stay.
QCoro::Task<OrderLeaveChoice> leaveChoiceOf(QFuture<UnsavedChangesChoice> asked)
{
    const UnsavedChangesChoice choice = co_await asked;
    switch (choice) {
    case UnsavedChangesChoice::discard:
        co_return OrderLeaveChoice::discard;
    case UnsavedChangesChoice::save:
        co_return OrderLeaveChoice::save;
    case UnsavedChangesChoice::stay:
        break;
    }
    co_return OrderLeaveChoice::stay;
}

// The button comes without a parent and without text: the layout or wrapper it is put into takes
// ownership, and retranslate sets the words.
QPushButton* button(const QString& name, AppButtonKind kind, QStringView icon = {})
{
    auto* made = new QPushButton;
    made->setObjectName(name);
    setAppButtonKind(made, kind);
    if (!icon.isEmpty()) {
        made->setIcon(appIcon(icon));
    }
    return made;
}

// Shows an icon alone, so its words come as a tool tip from retranslate.
QToolButton* iconButton(const QString& name, QStringView icon)
{
    auto* made = new QToolButton;
    made->setObjectName(name);
    made->setIcon(appIcon(icon));
    made->setIconSize(QSize(22, 22));
    return made;
}

// The finish slot: 42 high in the bar, 54 and full width elsewhere.
void makeSlot(QPushButton* slot, bool large)
{
    slot->setStyleSheet(large ? QStringLiteral("QPushButton { min-height: 54px; font-size: 14px; font-weight: 600; }")
                              : QStringLiteral("QPushButton { min-height: 42px; }"));
    if (large) {
        slot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

// The content follows the width of the viewport and scrolls only up and down. With the horizontal
// bar off, a content whose minimum width exceeds the viewport would be cut at the side, so minimum
// widths inside have to stay small.
QScrollArea* scrollArea(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget switches the content's background fill on, so this has to come after
    // that call for the page behind to show through.
    content->setAutoFillBackground(false);
    return area;
}

// One banner or message above the form, inside the page's side margins.
QWidget* messageBox(QWidget* content)
{
    // refreshMessages shows and hides this box through the message's parentWidget(), so that the
    // margins vanish together with the message. A further widget between the two would leave an
    // empty gap.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 0, 24, 10);
    layout->addWidget(content);
    return box;
}

// One line of the items area; lines after the first carry a rule above them.
class RowFrame final : public QWidget {
public:
    RowFrame(QWidget* child, bool ruled) : ruled_(ruled)
    {
        auto* layout = new QVBoxLayout(this);
        // The 1 px at the top is the room that paintEvent fills with the rule; without it the
        // child would cover the line.
        layout->setContentsMargins(0, ruled ? 1 : 0, 0, 0);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        if (ruled_) {
            QPainter(this).fillRect(QRect(0, 0, width(), 1), AppPalette::of(this).divider);
        }
    }

private:
    bool ruled_;
};

} // namespace

// The controller comes first because the build methods read their starting values from it. Signals
// are connected once all widgets exist, since their slots touch nearly every one of them.
OrderEditor::OrderEditor(PageContext context, std::optional<Order> order, qint64 vatBasisPoints, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("orderEditor"));
    controller_ = std::make_unique<OrderEditorController>(context.container, *this, std::move(order), vatBasisPoints);
    builtLook_ = itemLook();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    buildBar();
    page->addWidget(bar_);

    messages_ = new QWidget;
    auto* messages = new QVBoxLayout(messages_);
    messages->setContentsMargins(0, 0, 0, 0);
    messages->setSpacing(0);
    saveBanner_ = new ErrorBanner(QString());
    saveBanner_->setObjectName(QStringLiteral("orderSaveBanner"));
    lockedMessage_ = new AppLabel(QString(), appFont(14, 600), &AppPalette::text);
    lockedMessage_->setObjectName(QStringLiteral("orderLockedMessage"));
    lockedMessage_->setWordWrap(true);
    deleteBanner_ = new ErrorBanner(QString());
    deleteBanner_->setObjectName(QStringLiteral("orderDeleteBanner"));
    preferenceBanner_ = new ErrorBanner(QString());
    preferenceBanner_->setObjectName(QStringLiteral("orderPreferenceBanner"));
    // A braced list in a range-for needs a single element type, and none is deduced from different
    // pointer types, hence the casts.
    for (QWidget* message : {static_cast<QWidget*>(saveBanner_), static_cast<QWidget*>(lockedMessage_),
             static_cast<QWidget*>(deleteBanner_), static_cast<QWidget*>(preferenceBanner_)}) {
        messages->addWidget(messageBox(message));
    }
    page->addWidget(messages_);

    buildSheet();
    auto* column = new QWidget;
    column_ = new QVBoxLayout(column);
    column_->setSpacing(0);
    column_->addWidget(sheet_);
    // This spacer has to stay the item at index 1 of the column: applyArrangement fetches it by
    // that index to drop the gap when the totals move to the rail.
    column_->addSpacing(14);
    totals_ = new OrderTotalsView;
    totalsPanel_ = new AppPanel(new TourStep(TourStepId::orderTotals, totals_), std::nullopt, QMargins());
    totalsPanel_->setObjectName(QStringLiteral("orderTotalsPanel"));
    column_->addWidget(totalsPanel_);
    // The slot carries the 14 px gap above the buttons, so hiding the slot also removes the gap.
    narrowSlot_ = new QWidget;
    auto* slotRow = new QVBoxLayout(narrowSlot_);
    slotRow->setContentsMargins(0, 14, 0, 0);
    narrowFinish_ = button(QStringLiteral("orderFinishNarrow"), AppButtonKind::filled, u"check-circle");
    narrowReopen_ = button(QStringLiteral("orderReopenNarrow"), AppButtonKind::outlined, u"undo");
    makeSlot(narrowFinish_, true);
    makeSlot(narrowReopen_, true);
    slotRow->addWidget(narrowFinish_);
    slotRow->addWidget(narrowReopen_);
    column_->addWidget(narrowSlot_);
    column_->addStretch(1);
    mainScroll_ = scrollArea(column);

    buildRail();
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The rail has a fixed width, so the stretch of 1 gives all the remaining width to the main
    // column.
    body->addWidget(mainScroll_, 1);
    body->addWidget(railScroll_);
    page->addLayout(body, 1);

    // The same two actions exist three times, in the bar, in the narrow column and in the rail.
    // refreshActions decides which copy is seen, so all of them have to start the same flows.
    const auto connectFinish = [this](QPushButton* finish, QPushButton* reopen) {
        connect(finish, &QPushButton::clicked, this, [this] { start(controller_->finish()); });
        connect(reopen, &QPushButton::clicked, this, [this] { start(controller_->reopen()); });
    };
    connectFinish(barFinish_, barReopen_);
    connectFinish(narrowFinish_, narrowReopen_);
    connectFinish(railFinish_, railReopen_);
    for (QPushButton* save : {barSave_, railSave_}) {
        connect(save, &QPushButton::clicked, this, &OrderEditor::startSave);
    }
    for (QAbstractButton* print : {static_cast<QAbstractButton*>(barPrint_), static_cast<QAbstractButton*>(barPrintIcon_),
             static_cast<QAbstractButton*>(railPrint_)}) {
        connect(print, &QAbstractButton::clicked, this, [this] { start(controller_->print()); });
    }
    for (QAbstractButton* remove : {static_cast<QAbstractButton*>(barDelete_), static_cast<QAbstractButton*>(railDelete_)}) {
        connect(remove, &QAbstractButton::clicked, this, [this] { start(controller_->remove()); });
    }

    // The three signals differ in reach: changed refreshes the whole page, rowsChanged replaces
    // the row widgets, and totalsChanged touches just the figures, which leaves the rows and their
    // focus alone.
    connect(controller_.get(), &OrderEditorController::changed, this, &OrderEditor::refresh);
    connect(controller_.get(), &OrderEditorController::rowsChanged, this, &OrderEditor::rebuildRows);
    connect(controller_.get(), &OrderEditorController::totalsChanged, this, &OrderEditor::refreshTotals);
    // These notifiers belong to the container and can outlive the page; with this page as the
    // receiver, Qt drops the connections when it is destroyed.
    connect(&context.container.read(showOrderStatusesProvider), &ShowOrderStatusesNotifier::changed, this,
        &OrderEditor::refresh);
    connect(&context.container.read(reportAmountBasisProvider), &ReportAmountBasisNotifier::changed, this,
        &OrderEditor::refreshTotals);

    // The texts come first because the status and basis controls have no options until retranslate
    // sets them. The rows need their own call: builtLook_ already equals the current look, so the
    // refreshItems inside refresh would see nothing to build.
    retranslate();
    rebuildRows();
    refresh();
    // refresh has to follow, because texts made from the order's values, such as the title and the
    // banners, are set there and not in retranslate.
    retranslateOnLanguageChange(this, [this] {
        retranslate();
        refresh();
    });
}

OrderEditor::~OrderEditor() = default;

void OrderEditor::buildBar()
{
    bar_ = new AppPageBar;
    // The router's answer is dropped, since the page does nothing more whether or not the pop goes
    // through.
    bar_->setBackAction([this] {
        QFuture<bool> popping = context_.router.maybePop();
        Q_UNUSED(popping);
    });
    titleBox_ = new QWidget;
    auto* row = new QHBoxLayout(titleBox_);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(0);
    titlePlate_ = new PlateChip(QString(), true);
    row->addWidget(titlePlate_);
    row->addSpacing(16);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    // One line or two, centred in the bar.
    lines->addStretch(1);
    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    // Drawn smaller where the bar is short of room, never cut: the order's number is its point.
    title_ = new FittedLabel(QString(), appTextFont(AppTextRole::titleLarge), &AppPalette::text);
    title_->setObjectName(QStringLiteral("orderTitle"));
    titleChip_ = new OrderStatusChip(context_.container, controller_->status());
    first->addWidget(title_, 0);
    first->addWidget(titleChip_, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so the status chip stands right beside the number instead
    // of at the far end of the bar.
    first->addStretch(1);
    lines->addLayout(first);
    created_ = new ElidedLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText);
    created_->setObjectName(QStringLiteral("orderCreated"));
    lines->addWidget(created_);
    lines->addStretch(1);
    row->addLayout(lines, 1);
    bar_->setTitleWidget(titleBox_);

    barDelete_ = iconButton(QStringLiteral("orderDeleteBar"), u"delete");
    barPrint_ = button(QStringLiteral("orderPrintBar"), AppButtonKind::outlined, u"printer");
    // Two buttons for one action: refreshActions shows the one with text when the window is wide
    // and this icon when it is not.
    barPrintIcon_ = iconButton(QStringLiteral("orderPrintIconBar"), u"printer");
    barSave_ = button(QStringLiteral("orderSaveBar"), AppButtonKind::filled);
    barFinish_ = button(QStringLiteral("orderFinishBar"), AppButtonKind::filled, u"check-circle");
    barReopen_ = button(QStringLiteral("orderReopenBar"), AppButtonKind::outlined, u"undo");
    makeSlot(barFinish_, false);
    makeSlot(barReopen_, false);
    bar_->setActions({barDelete_, barPrint_, barPrintIcon_, new TourStep(TourStepId::orderSave, barSave_), barFinish_,
        barReopen_});
}

void OrderEditor::buildSheet()
{
    sheet_ = new QWidget;
    sheet_->setObjectName(QStringLiteral("orderSheet"));
    auto* column = new QVBoxLayout(sheet_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TourStep(TourStepId::orderRecords, buildRecords()));
    column->addSpacing(16);
    column->addWidget(buildCalculation());
}

QWidget* OrderEditor::buildRecords()
{
    recordsArea_ = new QWidget;
    // The row's own minimum must not widen the sheet: the area takes the sheet's width and
    // turns into a column below 760 px, so its width is what decides.
    recordsArea_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    recordsArea_->installEventFilter(this);
    // The direction given here is just a start; eventFilter sets it anew at each resize of the
    // area.
    recordsLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, recordsArea_);
    recordsLayout_->setContentsMargins(0, 0, 0, 0);
    recordsLayout_->setSpacing(12);
    // The first callback changes the order through the controller, the second just shows the
    // chosen client. The vehicle card is wired in the same way.
    clientCard_ = new OrderRecordCard([this] { start(controller_->pickClient()); }, [this] { openClientDetails(); });
    clientCard_->setObjectName(QStringLiteral("orderClientCard"));
    vehicleCard_ = new OrderRecordCard([this] { start(controller_->pickVehicle()); }, [this] { openVehicleDetails(); });
    vehicleCard_->setObjectName(QStringLiteral("orderVehicleCard"));

    auto* panelContent = new QWidget;
    mileageBox_ = new QVBoxLayout(panelContent);
    mileageBox_->setContentsMargins(0, 0, 0, 0);
    mileageBox_->setSpacing(8);
    // Together with the stretch at the end, this centres the fields when the cards beside the
    // panel are taller.
    mileageBox_->addStretch(1);
    mileage_ = new AppTextField(QString());
    mileage_->setObjectName(QStringLiteral("orderMileage"));
    mileage_->input()->setFont(appMoneyStyle().font);
    mileage_->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    mileage_->setText(controller_->mileage());
    // textEdited fires for typing but not for setText, so when refreshMileageAndStatus writes the
    // field, the value does not come back to the controller as an edit.
    connect(mileage_->input(), &QLineEdit::textEdited, this, [this](const QString& text) { controller_->editMileage(text); });
    // Takes the place of the input while the order is locked; refreshMileageAndStatus shows
    // exactly one of the two.
    lockedMileage_ = new OrderLockedField(QString(), QString(), Qt::AlignLeft, true);
    mileageBox_->addWidget(mileage_);
    mileageBox_->addWidget(lockedMileage_);
    status_ = new AppChoiceField(QString());
    status_->setObjectName(QStringLiteral("orderStatus"));
    statusBox_ = status_;
    // The options built in retranslate hold each status as an int, so the value has to be cast
    // back here.
    connect(status_, &AppChoiceField::chosen, this,
        [this](const QVariant& value) { controller_->chooseStatus(static_cast<OrderStatus>(value.toInt())); });
    mileageBox_->addWidget(statusBox_);
    mileageBox_->addStretch(1);
    auto* panel = new AppPanel(panelContent, std::nullopt, QMargins(8, 8, 8, 8));
    panel->setObjectName(QStringLiteral("orderMileagePanel"));
    // The width also holds when the row has turned into a column, so the panel does not stretch
    // across the sheet there.
    panel->setFixedWidth(216);

    // The cards share what the panel leaves in the ratio 4 to 5. In an area 1000 px wide, 1000 -
    // 216 - 24 = 760 px remain, about 338 for the client and 422 for the vehicle, as long as their
    // minimum widths allow it.
    recordsLayout_->addWidget(clientCard_, 4);
    recordsLayout_->addWidget(vehicleCard_, 5);
    recordsLayout_->addWidget(panel);
    return recordsArea_;
}

// Stacks the header with its two switches, the items area, the add buttons and the note. The items
// area stays empty here and is filled by rebuildRows.
QWidget* OrderEditor::buildCalculation()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerRow = new QVBoxLayout(header);
    headerRow->setContentsMargins(14, 10, 14, 10);
    auto* flow = new FlowLayout(nullptr, 14, 8);
    calculationTitle_ = new AppLabel(QString(), appTextFont(AppTextRole::titleMedium), &AppPalette::text);
    calculationTitle_->setFont(appFont(16, 600));
    // The list of options is empty until retranslate supplies the translated labels.
    basis_ = new AppSegmented<AmountBasis>({}, controller_->inputBasis(),
        [this](const AmountBasis& basis) { controller_->setInputBasis(basis); });
    basis_->setObjectName(QStringLiteral("orderBasis"));
    // The label and its switch share one widget, so the flow layout places them as a unit and
    // cannot part them.
    auto* detailsPair = new QWidget;
    auto* detailsRow = new QHBoxLayout(detailsPair);
    detailsRow->setContentsMargins(0, 0, 0, 0);
    detailsRow->setSpacing(8);
    detailsLabel_ = new AppLabel(QString(), appFont(14, 500), &AppPalette::text);
    details_ = new AppSwitch;
    details_->setObjectName(QStringLiteral("orderDetailsSwitch"));
    details_->setChecked(controller_->showDetails());
    detailsRow->addWidget(detailsLabel_);
    detailsRow->addWidget(details_);
    // The press is passed on to the controller as a flow; what the switch shows afterwards comes
    // from showDetails() in refreshItems.
    connect(details_, &AppSwitch::clicked, this, [this](bool checked) { start(controller_->selectShowDetails(checked)); });
    flow->addWidget(calculationTitle_);
    flow->addWidget(basis_);
    flow->addWidget(new TourStep(TourStepId::orderDetails, detailsPair));
    headerRow->addLayout(flow);
    column->addWidget(header);

    itemsArea_ = new QWidget;
    itemsArea_->setObjectName(QStringLiteral("orderItemsArea"));
    // The width of this area, not that of the page, decides between table and cards; eventFilter
    // watches its resizes.
    itemsArea_->installEventFilter(this);
    itemsLayout_ = new QVBoxLayout(itemsArea_);
    itemsLayout_->setContentsMargins(0, 0, 0, 0);
    itemsLayout_->setSpacing(0);
    column->addWidget(itemsArea_);

    addButtons_ = new QWidget;
    auto* addRow = new QHBoxLayout(addButtons_);
    addRow->setContentsMargins(12, 12, 12, 12);
    addRow->setSpacing(8);
    addItem_ = button(QStringLiteral("orderAddItem"), AppButtonKind::outlined, u"plus");
    addPackage_ = button(QStringLiteral("orderAddPackage"), AppButtonKind::outlined, u"package-variant");
    // Adding an item is done at once, while adding a package is a flow and has to go through
    // start.
    connect(addItem_, &QPushButton::clicked, this, [this] { controller_->addItem(); });
    connect(addPackage_, &QPushButton::clicked, this, [this] { start(controller_->addPackage()); });
    addRow->addWidget(new TourStep(TourStepId::orderItems, addItem_));
    addRow->addWidget(addPackage_);
    addRow->addStretch(1);
    column->addWidget(addButtons_);

    noteBox_ = new QWidget;
    auto* noteColumn = new QVBoxLayout(noteBox_);
    noteColumn->setContentsMargins(12, 12, 12, 12);
    note_ = new AppMultiLineField(QString(), 3, 8);
    note_->setObjectName(QStringLiteral("orderNote"));
    // A note from the file may be megabytes long; the field holds only what it can show, and
    // the controller keeps the whole note until it is edited (and then refused as too long).
    note_->setText(shownTextPart(controller_->note()));
    // Connected after the text was set, so that filling the field cannot count as an edit.
    // Otherwise a long note might be replaced by the shortened text shown here.
    connect(note_, &AppMultiLineField::edited, this, [this] { controller_->editNote(note_->text()); });
    lockedNote_ = new OrderLockedField(QString(), QString());
    noteColumn->addWidget(note_);
    noteColumn->addWidget(lockedNote_);
    column->addWidget(noteBox_);

    auto* panel = new AppPanel(content, std::nullopt, QMargins());
    panel->setObjectName(QStringLiteral("orderCalculation"));
    return panel;
}

// Builds the side column of the wide arrangement, with its own copies of the totals and of the
// actions. It always exists; applyArrangement shows or hides it as a whole.
void OrderEditor::buildRail()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    railTotals_ = new OrderTotalsView;
    column->addWidget(new TourStep(TourStepId::orderTotals, railTotals_));
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(AppPalette::of(this).divider.name()));
    column->addWidget(divider);
    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(12, 12, 12, 12);
    controls->setSpacing(8);
    railHint_ = new OrderFinishHint;
    railFinish_ = button(QStringLiteral("orderFinishRail"), AppButtonKind::filled, u"check-circle");
    railReopen_ = button(QStringLiteral("orderReopenRail"), AppButtonKind::outlined, u"undo");
    makeSlot(railFinish_, true);
    makeSlot(railReopen_, true);
    railSave_ = button(QStringLiteral("orderSaveRail"), AppButtonKind::filled);
    railPrint_ = button(QStringLiteral("orderPrintRail"), AppButtonKind::outlined, u"printer");
    railDelete_ = button(QStringLiteral("orderDeleteRail"), AppButtonKind::text, u"delete");
    railDelete_->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(AppPalette::of(this).error.name()));
    controls->addWidget(railFinish_);
    controls->addWidget(railReopen_);
    controls->addWidget(railHint_);
    controls->addWidget(new TourStep(TourStepId::orderSave, railSave_));
    controls->addWidget(railPrint_);
    controls->addWidget(railDelete_);
    column->addLayout(controls);
    auto* panel = new AppPanel(content, std::nullopt, QMargins());
    panel->setObjectName(QStringLiteral("orderRail"));
    // The holder adds the outer margins, and its closing stretch keeps the panel at its own height
    // instead of letting it fill the rail.
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 24, 20);
    holderColumn->addWidget(panel);
    holderColumn->addStretch(1);
    railScroll_ = scrollArea(holder);
    // 374 px in all: 350 for the panel and 24 for the holder's right margin.
    railScroll_->setFixedWidth(350 + 24);
}

// Gathers everything the item rows are built from. refreshItems compares this with the look used
// last to decide on a rebuild, so a new condition that changes how rows are built belongs in here;
// otherwise the rows would keep their old form.
OrderItemLook OrderEditor::itemLook() const
{
    OrderItemLook look;
    look.enabled = controller_->canEdit();
    look.locked = controller_->isLocked();
    look.asTable = asTable_;
    look.showCost = controller_->showDetails();
    look.basis = controller_->inputBasis();
    return look;
}

// The limit depends on the details switch, so turning details on can make the same width too small
// for the table. The comparison includes the limit itself.
bool OrderEditor::tableFits(int width) const
{
    return width >= (controller_->showDetails() ? orderItemsTableWidthWithDetails : orderItemsTableWidth);
}

// Measures the whole window and not the page, so a change of the answer has to be noticed through
// watchWindow and eventFilter.
bool OrderEditor::windowIsWide() const
{
    return window()->width() >= orderEditorWindowWidth;
}

// A QCoro task begins to run as soon as it is called, so the flow is already under way here, and
// dropping the task does not cancel it. A flow that uses the page after an await therefore has to
// check that the page still exists.
void OrderEditor::start(QCoro::Task<> task)
{
    // The flow runs on; its frame goes when it ends.
    QCoro::Task<> running = std::move(task);
    Q_UNUSED(running);
}

void OrderEditor::startSave()
{
    start(saveAndShowMarks());
}

// Saves and, when the input was refused, leads the user to the first field with an error. A
// conflict or a storage failure marks no field and is told by the banner alone.
QCoro::Task<> OrderEditor::saveAndShowMarks()
{
    const QPointer<OrderEditor> alive(this);
    const bool saved = co_await controller_->save();
    // The page may be gone after the await, and the controller with it, so alive has to be tested
    // before anything else here.
    if (alive && !saved && controller_->saveError() == OrderSaveError::invalid) {
        showFirstMarked();
    }
}

// Goes through the fields in their order on the page, from the client down to the note, and takes
// the first one with an error. With no vehicle chosen and a wrong amount in a row, the vehicle
// card gets the focus.
void OrderEditor::showFirstMarked()
{
    // The field to show whole and the control in it that takes the focus.
    QWidget* field = nullptr;
    QWidget* focus = nullptr;
    // The first call with two real widgets wins and later ones change nothing, so the order of the
    // calls below is the order of preference.
    const auto mark = [&](QWidget* shown, QWidget* focused) {
        if (field == nullptr && shown != nullptr && focused != nullptr) {
            field = shown;
            focus = focused;
        }
    };
    if (!controller_->client()) {
        mark(clientCard_, clientCard_->pickButton());
    }
    if (!controller_->vehicle()) {
        mark(vehicleCard_, vehicleCard_->pickButton());
    }
    if (controller_->mileageInvalid()) {
        mark(mileage_, mileage_->input());
    }
    for (OrderItemEditor* row : rowEditors_) {
        // The row is named to the controller by the address of its fields and not by its index.
        const OrderItemErrors errors = controller_->rowErrors(&row->fields());
        if (errors.title && row->titleInput() != nullptr) {
            mark(row->titleInput(), row->titleInput()->input());
        }
        const std::pair<bool, OrderItemAmount> amounts[] = {{errors.work, OrderItemAmount::work},
            {errors.part, OrderItemAmount::part}, {errors.cost, OrderItemAmount::cost}};
        for (const auto& [marked, amount] : amounts) {
            // A marked amount without an input in the row is passed over, and the search goes on.
            if (AppTextField* input = row->amountInput(amount); marked && input != nullptr) {
                mark(input, input->input());
            }
        }
    }
    if (controller_->noteError()) {
        mark(note_, note_->input());
    }
    if (field == nullptr) {
        return;
    }
    // After the marks' own layout, so the field is scrolled to where it now stands.
    QMetaObject::invokeMethod(
        this,
        [this, shown = QPointer<QWidget>(field), focused = QPointer<QWidget>(focus)] {
            // The rows may be rebuilt before this queued call runs, so both widgets are held by
            // guarded pointers and tested again. If the page itself is gone, Qt drops the call,
            // because the page is its context object.
            if (!shown || !focused || !shown->isVisible()) {
                return;
            }
            mainScroll_->ensureWidgetVisible(shown, 24, 24);
            focused->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void OrderEditor::openClientDetails()
{
    // Nothing opens while no client is chosen. The dialog's future is dropped, as nothing here
    // waits for it to close.
    if (const auto& client = controller_->client()) {
        QFuture<void> shown = showClientDetailsDialog(this, context_, *client, controller_->isNewClient());
        Q_UNUSED(shown);
    }
}

void OrderEditor::openVehicleDetails()
{
    if (const auto& vehicle = controller_->vehicle()) {
        QFuture<void> shown = showVehicleDetailsDialog(this, context_, *vehicle, controller_->isNewVehicle());
        Q_UNUSED(shown);
    }
}

// Replaces all widgets of the items area with new ones made from the controller's rows and the
// current look. Focus and cursor in the rows are lost, which is why refreshItems avoids this call
// when only the enabled state has changed.
void OrderEditor::rebuildRows()
{
    // A rebuild may start inside a row's own edit signal: old rows go later, not now.
    while (QLayoutItem* item = itemsLayout_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // takeAt removes the widget from the layout but not from its parent, so without hide
            // it would stay on screen until the event loop deletes it.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from the widget and has to be freed
        // here.
        delete item;
    }
    // The old widgets are only waiting for deletion, so every pointer to them is cleared before
    // refreshTotals runs and tests the footer and the cost label for null.
    rowEditors_.clear();
    itemsHeader_ = nullptr;
    itemsFooter_ = nullptr;
    cardsCost_ = nullptr;

    builtLook_ = itemLook();
    // A reference to the member and not a copy, so what is recorded as built and what is used
    // below cannot differ.
    const OrderItemLook& look = builtLook_;
    if (look.asTable) {
        itemsHeader_ = new OrderItemsTableHeader(look.showCost, look.basis);
        itemsLayout_->addWidget(itemsHeader_);
    }
    const int rows = controller_->rowCount();
    rowEditors_.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        auto* editor = new OrderItemEditor(context_.container, *controller_, controller_->row(i), look);
        auto* box = new QWidget;
        auto* boxLayout = new QVBoxLayout(box);
        const int vertical = look.asTable ? 5 : 12;
        boxLayout->setContentsMargins(12, vertical, 12, vertical);
        boxLayout->addWidget(editor);
        // The index test gives each row but the first a rule above it; two rows have one rule
        // between them.
        itemsLayout_->addWidget(new RowFrame(new HoverHighlight(box), i > 0));
        rowEditors_.push_back(editor);
    }
    // The footer sums up the table's columns, so it is left out when there are no rows.
    if (look.asTable && rows > 0) {
        itemsFooter_ = new OrderItemsTableFooter(controller_->totals(), controller_->vatBasisPoints(), look.showCost,
            look.basis);
        itemsLayout_->addWidget(itemsFooter_);
    }
    // Cards have no footer, so the sum of the part costs gets a line of its own, and just while
    // details are shown. Its text is set by refreshTotals below.
    if (!look.asTable && rows > 0 && look.showCost) {
        cardsCost_ = new AppLabel(QString(), appMoneyStyle(std::nullopt, 14, 600).font, &AppPalette::text);
        cardsCost_->setObjectName(QStringLiteral("orderCardsCost"));
        cardsCost_->setAlignment(Qt::AlignRight);
        cardsCost_->setContentsMargins(12, 8, 12, 8);
        itemsLayout_->addWidget(cardsCost_);
    }
    refreshTotals();
}

// Copies the controller's whole state into the widgets. It runs on each changed signal, so every
// part has to bear repetition. refreshItems may rebuild the rows and so update the totals once
// already; the second time does no harm.
void OrderEditor::refresh()
{
    refreshTitle();
    refreshActions();
    refreshMessages();
    refreshRecords();
    refreshMileageAndStatus();
    refreshItems();
    refreshNote();
    refreshTotals();
}

void OrderEditor::refreshTitle()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const auto& order = controller_->loadedOrder();
    const bool wideWindow = windowIsWide();
    // A loaded order that has no number yet is titled like a new one.
    title_->setText(order && order->number ? texts.orderTitle(*order->number) : texts.orderNewTitle());
    titleChip_->setStatus(controller_->status());
    titleChip_->setVisible(order.has_value() && wideWindow);
    created_->setText(order ? texts.orderCreated(formatAppLongDateTime(order->createdAt, texts.localeName())) : QString());
    created_->setVisible(order.has_value());
    const auto& vehicle = controller_->vehicle();
    titlePlate_->setPlate(vehicle ? vehicle->plate : QString());
    // The plate needs both a wide window and 460 px in the title box: with 450 px it is hidden
    // even in a wide window, which leaves the room to the number.
    titlePlate_->setVisible(vehicle.has_value() && wideWindow && titleBox_->width() >= 460);
}

// Decides which copy of each action is visible for the arrangement, the lock and the stored state.
// applyArrangement has to call it after each switch, since arrangement_ is read here.
void OrderEditor::refreshActions()
{
    const bool busy = controller_->isBusy();
    const bool stored = controller_->isStoredOrder();
    const bool locked = controller_->isLocked();
    // Finish requires an unlocked order and reopen a locked one, so the two are never shown
    // together.
    const bool finish = controller_->showFinishButton() && !locked;
    const bool wide = arrangement_ == OrderEditorArrangement::wide;
    const bool medium = arrangement_ == OrderEditorArrangement::medium;
    const bool wideWindow = windowIsWide();

    barDelete_->setVisible(!wide && stored);
    barPrint_->setVisible(!wide && stored && wideWindow);
    barPrintIcon_->setVisible(!wide && stored && !wideWindow);
    // The save button's parent is its tour step; hiding that takes the whole place out of the bar
    // and not just the button.
    barSave_->parentWidget()->setVisible(!wide && !locked);
    barFinish_->setVisible(medium && finish);
    barReopen_->setVisible(medium && locked);

    narrowSlot_->setVisible(arrangement_ == OrderEditorArrangement::narrow && (finish || locked));
    narrowFinish_->setVisible(finish);
    narrowReopen_->setVisible(locked);

    // The arrangement is not checked for the rail's buttons, because applyArrangement hides the
    // entire rail outside the wide one.
    railFinish_->setVisible(finish);
    railReopen_->setVisible(locked);
    // The hint is shown while the controller does not offer to finish, and is told what is absent:
    // the vehicle, the client or a filled row.
    railHint_->setVisible(!controller_->showFinishButton());
    railHint_->setMissing(!controller_->vehicle(), !controller_->client(), !controller_->hasFilledRow());
    railSave_->parentWidget()->setVisible(!locked);
    railPrint_->setVisible(stored);
    railDelete_->setVisible(stored);

    // Hidden copies are set as well, so a change of arrangement during a running flow cannot bring
    // up a button that is still enabled.
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{barDelete_, barPrint_, barPrintIcon_,
             barSave_, barFinish_, barReopen_, narrowFinish_, narrowReopen_, railFinish_, railReopen_, railSave_,
             railPrint_, railDelete_}) {
        control->setEnabled(!busy);
    }
}

void OrderEditor::refreshMessages()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const std::optional<OrderSaveError> error = controller_->saveError();
    // Without an error the old message stays in the hidden banner, which nobody sees.
    if (error) {
        // Only the last case uses the stored cause; the first two have fixed texts, because the
        // user can act on them without knowing more.
        saveBanner_->setMessage(*error == OrderSaveError::invalid ? texts.orderFixFields()
                : *error == OrderSaveError::conflict             ? texts.orderConflict()
                                                                 : texts.saveFailedFor(controller_->saveCause(), texts.orderStorageFailed()));
    }
    saveBanner_->parentWidget()->setVisible(error.has_value());
    const bool statuses = context_.container.read(showOrderStatusesProvider).state();
    lockedMessage_->setText(statuses ? texts.orderLockedWithStatuses() : texts.orderLockedWithoutStatuses());
    lockedMessage_->parentWidget()->setVisible(controller_->isLocked());
    deleteBanner_->setMessage(texts.orderDeleteFailed());
    deleteBanner_->parentWidget()->setVisible(controller_->deleteFailed());
    preferenceBanner_->setMessage(texts.orderPreferenceFailed());
    preferenceBanner_->parentWidget()->setVisible(controller_->preferenceFailed());
}

void OrderEditor::refreshRecords()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const bool submitted = controller_->isSubmitted();
    OrderRecordCard::Content client;
    client.icon = QStringLiteral("account-multiple");
    client.caption = texts.orderClientColumn();
    // An absent client is marked only after a save attempt set isSubmitted(), so a new order does
    // not open with warnings. The vehicle below follows the same rule.
    if (const auto& chosen = controller_->client()) {
        client.title = chosen->name;
        client.subtitle = chosen->phone;
    } else if (submitted) {
        client.warning = texts.orderChooseClient();
    }
    client.isNew = controller_->isNewClient();
    // The lock takes the pick button away, while canEdit() merely decides whether a shown button
    // can be used.
    client.pickShown = !controller_->isLocked();
    client.pickEnabled = controller_->canEdit();
    clientCard_->setContent(client);

    OrderRecordCard::Content vehicle;
    vehicle.icon = QStringLiteral("car");
    vehicle.caption = texts.orderPlateColumn();
    if (const auto& chosen = controller_->vehicle()) {
        vehicle.title = chosen->title();
        vehicle.plate = chosen->plate;
        // Only the details that exist are joined, so no separator is left over: with no VIN, the
        // year 2015 and the engine 1.6, the line reads "2015 · 1.6".
        QStringList parts;
        if (chosen->vin) {
            parts << texts.orderVin(*chosen->vin);
        }
        if (chosen->year) {
            parts << QString::number(*chosen->year);
        }
        if (chosen->engine) {
            parts << *chosen->engine;
        }
        vehicle.subtitle = parts.join(QStringLiteral(" · "));
    } else if (submitted) {
        vehicle.warning = texts.orderChooseVehicle();
    }
    vehicle.isNew = controller_->isNewVehicle();
    vehicle.pickShown = !controller_->isLocked();
    vehicle.pickEnabled = controller_->canEdit();
    vehicleCard_->setContent(vehicle);
}

void OrderEditor::refreshMileageAndStatus()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const bool locked = controller_->isLocked();
    mileage_->setVisible(!locked);
    lockedMileage_->setVisible(locked);
    lockedMileage_->setText(controller_->mileage().trimmed());
    // Setting the text of a line edit moves the cursor to its end, so it is written only when it
    // differs. Otherwise each typed digit that leads to a refresh would throw the cursor out of
    // the middle of the number.
    if (!locked && mileage_->text() != controller_->mileage()) {
        mileage_->setText(controller_->mileage());
    }
    mileage_->setEnabled(controller_->canEdit());
    // The empty value takes an earlier error away again, so this has to run in both cases.
    mileage_->setForcedError(controller_->mileageInvalid() ? std::optional<QString>(texts.orderMileageError())
                                                           : std::nullopt);
    statusBox_->setVisible(context_.container.read(showOrderStatusesProvider).state());
    status_->setCurrentValue(static_cast<int>(controller_->status()));
    // Only a running flow disables the status, not the lock, so it can still be changed on a
    // locked order.
    status_->setEnabled(!controller_->isBusy());
}

void OrderEditor::refreshItems()
{
    const OrderItemLook look = itemLook();
    // The look of the existing rows with just the enabled flag taken from the new one. If it
    // equals the new look, nothing but that flag can have changed. A lock or a switch to net
    // amounts therefore rebuilds the rows, while a mere change of enabled goes to the existing
    // editors and keeps their contents.
    OrderItemLook enabledOnly = builtLook_;
    enabledOnly.enabled = look.enabled;
    if (!(enabledOnly == look)) {
        rebuildRows();
    } else if (look.enabled != builtLook_.enabled) {
        builtLook_ = look;
        for (OrderItemEditor* row : rowEditors_) {
            row->setLook(look);
        }
    }
    // Runs after a possible rebuild, so that freshly made rows show their errors too.
    for (OrderItemEditor* row : rowEditors_) {
        row->showErrors(controller_->rowErrors(&row->fields()));
    }
    // Both controls are set from the controller again, so they show what it really holds and not
    // just the last press.
    basis_->setSelected(controller_->inputBasis());
    details_->setChecked(controller_->showDetails());
    addButtons_->setVisible(!controller_->isLocked());
    addItem_->setEnabled(controller_->canEdit());
    addPackage_->setEnabled(controller_->canEdit());
}

// Unlike the mileage, the note's text is not written back to its input. The input may hold just
// the first part of a long note, so comparing it with the controller's note would find a
// difference where nothing was edited.
void OrderEditor::refreshNote()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const bool locked = controller_->isLocked();
    noteBox_->setVisible(controller_->noteShown());
    note_->setVisible(!locked);
    lockedNote_->setVisible(locked);
    lockedNote_->setText(controller_->note());
    note_->setEnabled(controller_->canEdit());
    const std::optional<FieldError> error = controller_->noteError();
    note_->setForcedError(error ? fieldErrorText(texts, error, orderNoteMaxLength) : std::nullopt);
}

void OrderEditor::refreshTotals()
{
    const OrderTotals& totals = controller_->totals();
    const bool details = controller_->showDetails();
    const AmountBasis reportBasis = context_.container.read(reportAmountBasisProvider).state();
    // 48 px are the column's margins of 24 on either side in the arrangements that show totals_.
    // The rail's copy has a fixed width and is never compact.
    const bool compact = !tableFits(width() - 48);
    totals_->setLines(orderTotalsLines(totals, compact, details, reportBasis), totals.totalGross);
    railTotals_->setLines(orderTotalsLines(totals, false, details, reportBasis), totals.totalGross);
    // The footer exists only in the table and the cost label only among the cards, so at least one
    // of the two is null.
    if (itemsFooter_ != nullptr) {
        itemsFooter_->setTotals(totals);
    }
    if (cardsCost_ != nullptr) {
        cardsCost_->setText(AppLocalizations::of(this).orderItemCostGross() + QStringLiteral(": ") +
            formatMoneyGrouped(totals.partsCost));
    }
}

// Chooses the arrangement by the page's width, testing the widest limit first. It moves no
// widgets: the rail and the totals panel both exist, and one is shown in place of the other.
void OrderEditor::applyArrangement()
{
    const int width = this->width();
    const OrderEditorArrangement next = width >= orderEditorWideWidth ? OrderEditorArrangement::wide
        : width >= orderEditorMediumWidth                             ? OrderEditorArrangement::medium
                                                                      : OrderEditorArrangement::narrow;
    // arranged_ lets the first call through even if the starting value of arrangement_ happens to
    // be the right one; otherwise nothing would ever hide the rail or the panel.
    if (next == arrangement_ && arranged_) {
        return;
    }
    arranged_ = true;
    arrangement_ = next;
    const bool wide = next == OrderEditorArrangement::wide;
    railScroll_->setVisible(wide);
    totalsPanel_->setVisible(!wide);
    column_->setContentsMargins(24, 0, wide ? 14 : 24, wide ? 20 : 24);
    // The spacing before the totals only counts below the sheet.
    column_->itemAt(1)->spacerItem()->changeSize(0, wide ? 0 : 14);
    // A layout does not notice that one of its spacers was resized, so it has to be told to
    // compute its sizes again.
    column_->invalidate();
    refreshActions();
    refreshTotals();
}

void OrderEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyArrangement();
    // Title and totals have limits of their own that can be crossed within one arrangement, so
    // they are refreshed even when applyArrangement returns early.
    refreshTitle();
    refreshTotals();
}

void OrderEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page learns its real window only once it has been placed in one, so the window is looked
    // up at each show and not in the constructor.
    watchWindow();
    applyArrangement();
    refreshTitle();
    refreshActions();
}

// Moves the event filter to the current window. The page may be shown in another window than
// before; the old one must then no longer report its size. A repeated show in the same window
// changes nothing.
void OrderEditor::watchWindow()
{
    QWidget* top = window();
    if (top != watchedWindow_) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = top;
        top->installEventFilter(this);
    }
}

// Reacts to resizes of three widgets: the window, the records area and the items area. The event
// is only observed; the base class lets it go on to its receiver.
bool OrderEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        refreshTitle();
        refreshActions();
    } else if (watched == recordsArea_ && event->type() == QEvent::Resize) {
        // The area's width comes from the sheet, so turning its row into a column keeps it.
        recordsLayout_->setDirection(static_cast<QResizeEvent*>(event)->size().width() >= 760
                ? QBoxLayout::LeftToRight
                : QBoxLayout::TopToBottom);
    } else if (watched == itemsArea_ && event->type() == QEvent::Resize) {
        const bool table = tableFits(static_cast<QResizeEvent*>(event)->size().width());
        // The flag changes at once, but the rebuild is queued, because it replaces the children of
        // the very area whose resize is being handled. If the width crosses back before the queued
        // call runs, refreshItems finds the look it built last and leaves the rows alone.
        if (table != asTable_) {
            asTable_ = table;
            // Only a crossed breakpoint rebuilds the rows.
            QMetaObject::invokeMethod(this, &OrderEditor::refreshItems, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Sets the texts that depend on the language alone. Those that contain values of the order are
// left to refresh, which has to be called afterwards.
void OrderEditor::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    barDelete_->setToolTip(texts.orderDelete());
    barPrint_->setText(texts.orderPrint());
    barPrint_->setToolTip(texts.orderPrint());
    barPrintIcon_->setToolTip(texts.orderPrint());
    barSave_->setText(texts.orderSave());
    for (QPushButton* finish : {barFinish_, narrowFinish_, railFinish_}) {
        finish->setText(texts.orderFinish());
    }
    for (QPushButton* reopen : {barReopen_, narrowReopen_, railReopen_}) {
        reopen->setText(texts.orderReopen());
    }
    railSave_->setText(texts.orderSave());
    railPrint_->setText(texts.orderPrint());
    railPrint_->setToolTip(texts.orderPrint());
    railDelete_->setText(texts.orderDelete());
    railDelete_->setToolTip(texts.orderDelete());
    mileage_->setLabel(texts.orderMileageLabel());
    lockedMileage_->setLabel(texts.orderMileageLabel());
    status_->setLabel(texts.orderStatusColumnShown());
    status_->input()->setAccessibleName(texts.orderStatusColumnShown());
    QList<AppChoiceOption> statuses;
    for (OrderStatus status : {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done, OrderStatus::archived}) {
        statuses.append({orderStatusLabel(texts, status), static_cast<int>(status)});
    }
    status_->setOptions(statuses);
    // Set again because the options, and with them the selected entry, have just been replaced.
    // The basis control below gets its current value along with its options for the same reason.
    status_->setCurrentValue(static_cast<int>(controller_->status()));
    calculationTitle_->setText(texts.orderCalculation());
    basis_->setOptions({{AmountBasis::gross, texts.orderBasisGross()}, {AmountBasis::net, texts.orderBasisNet()}},
        controller_->inputBasis());
    basis_->setAccessibleName(texts.orderAmountBasis());
    detailsLabel_->setText(texts.orderDetailsSwitch());
    details_->setAccessibleName(texts.orderDetailsSwitch());
    addItem_->setText(texts.orderAddItem());
    addPackage_->setText(texts.orderAddPackage());
    note_->setLabel(texts.orderNote());
    note_->setHelpText(texts.orderNoteHint());
    lockedNote_->setLabel(texts.orderNote());
}

// Here begin the methods through which the controller reaches the user. They open a dialog over
// this page and return its future, so that waiting and deciding stay with the controller.
QFuture<std::optional<ClientFormResult>> OrderEditor::pickClient()
{
    return showClientPicker(this, context_, FormSaveMode::draft);
}

QFuture<std::optional<VehicleFormResult>> OrderEditor::pickVehicle(const QList<Vehicle>& suggested)
{
    return showVehiclePicker(this, context_, FormSaveMode::draft, suggested);
}

QFuture<std::optional<ServicePackage>> OrderEditor::pickServicePackage()
{
    return showServicePackagePicker(this, context_);
}

QFuture<bool> OrderEditor::confirmDeleteOrder(qint64 number)
{
    return confirmDelete(this, AppLocalizations::of(this).orderDeleteQuestion(number));
}

QFuture<bool> OrderEditor::confirmRemoveItem(const QString& title)
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    // An item without a title gets a question of its own, since the other wording would quote an
    // empty name.
    return confirmDelete(this, title.isEmpty() ? texts.orderRemoveItemUntitled() : texts.orderRemoveItemTitled(title));
}

QFuture<OrderLeaveChoice> OrderEditor::askUnsavedChanges()
{
    // The leading :: is needed: without it the name would find this member function, which takes
    // no arguments, and not the free function that opens the dialog.
    return futureOf(leaveChoiceOf(::askUnsavedChanges(this, true)));
}

QFuture<std::optional<OrderAfterFinish>> OrderEditor::showOrderClosed(qint64 number)
{
    return showOrderClosedDialog(this, number);
}

void OrderEditor::showSnack(OrderSnack snack)
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    // Any value other than saved shows the text for a reopened order, so a further kind of
    // OrderSnack would need its own branch.
    showSnackBar(this, snack == OrderSnack::saved ? texts.orderSaved() : texts.orderReopened());
}

// The page itself is what gets replaced, so nothing that uses it should be added after this call.
void OrderEditor::replaceWithOrder(const QString& orderId)
{
    QFuture<bool> replacing = context_.router.replace(AppRoutes::orderDetails(orderId));
    Q_UNUSED(replacing);
}

void OrderEditor::goToOrderPrint(const QString& orderId)
{
    QFuture<bool> going = context_.router.go(AppRoutes::orderPrint(orderId));
    Q_UNUSED(going);
}

void OrderEditor::goToOrderList()
{
    QFuture<bool> going = context_.router.go(AppRoutes::orders);
    Q_UNUSED(going);
}

void OrderEditor::pushOrderPrint(const QString& orderId)
{
    context_.router.push(AppRoutes::orderPrint(orderId));
}

void OrderEditor::leave()
{
    // Only the editor's own stack, and only while the editor is on top of it: the router's
    // pop takes whatever section is current.
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* navigator = qobject_cast<BranchNavigator*>(up)) {
            QWidget* top = navigator->topPage();
            // The editor may be the top page itself or lie inside a wrapper that is. If another
            // page has come to lie above it, nothing is popped, because the pop would remove that
            // page instead.
            if (top != nullptr && (top == this || top->isAncestorOf(this)) && navigator->canPop()) {
                navigator->pop();
            }
            // The search ends at the nearest navigator even if it popped nothing, so a navigator
            // further out is never touched.
            return;
        }
    }
}
