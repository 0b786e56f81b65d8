/*
 * Holds the editable state of one order and runs the flows around it. Edits land in members and
 * item rows; save validates them, assembles a new Order and gives it to the repository, while the
 * port asks questions and navigates. Finishing, reopening, printing and leaving reuse save, whose
 * busy_ flag keeps two writes from overlapping. The editor can be destroyed during any wait, so a
 * flow tests a QPointer before touching members again. In a live editor, dirty_ and the mark in
 * unsaved_ have to change together.
 */
#include "features/orders/domain/order_editor_controller.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/data_revision.h"
#include "core/uuid7.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/orders/domain/orders_repository.h"
#include "features/orders/domain/unsaved_order_form.h"

#include <QCoroFuture>
#include <QPointer>

#include <algorithm>

// Blank text passes, because the mileage is optional. Otherwise just the digits 0 to 9 are
// accepted, which rules out signs, separators and digits of other scripts, and at most seven count
// after leading zeros: "0001234567" passes, "12345678" does not.
bool isValidMileage(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return true;
    }
    if (!std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return false;
    }
    QStringView digits(trimmed);
    // Stops at one digit, so "000" becomes "0" and not an empty text.
    while (digits.size() > 1 && digits.front() == u'0') {
        digits = digits.mid(1);
    }
    return digits.size() <= 7;
}

OrderEditorController::OrderEditorController(Container& container, OrderEditorPort& port,
    std::optional<Order> order, qint64 vatBasisPoints, QObject* parent)
    : QObject(parent),
      container_(container),
      port_(port),
      orders_(container.get(ordersRepositoryProvider)),
      revision_(container.get(dataRevisionProvider)),
      unsaved_(container.get(unsavedOrderFormProvider)),
      details_(container.get(showOrderDetailsProvider)),
      order_(std::move(order)),
      vat_(vatBasisPoints)
{
    if (order_) {
        mileage_ = order_->mileage ? QString::number(*order_->mileage) : QString();
        note_ = order_->note.value_or(QString());
        // Kept apart from the edited text as the fallback for noteToSave.
        storedNote_ = order_->note;
        client_ = order_->client;
        vehicle_ = order_->vehicle;
        status_ = order_->status;
        orderId_ = order_->id;
        createdAt_ = order_->createdAt;
        for (const OrderItem& item : order_->items) {
            rows_.push_back(std::make_unique<OrderItemFields>(vat_, item));
        }
    } else {
        // The id exists before the first save, so a retry after a failure writes the same order.
        // The creation time stays unset until then, and one blank row is ready for typing.
        orderId_ = newUuid7();
        rows_.push_back(std::make_unique<OrderItemFields>(vat_));
    }
    recomputeTotals();
    // The details setting affects whether the note shows and which errors count, so its change is
    // passed on as a change of this editor.
    connect(details_.get(), &ShowOrderDetailsNotifier::changed, this, &OrderEditorController::changed);
}

OrderEditorController::~OrderEditorController()
{
    // An editor that dies dirty takes its mark with it.
    unsaved_->setDirty(this, false);
}

bool OrderEditorController::showDetails() const
{
    return details_->state();
}

int OrderEditorController::indexOf(const OrderItemFields* row) const
{
    // Compares addresses without dereferencing the argument, so a pointer to a row already removed
    // simply gives -1.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].get() == row) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool OrderEditorController::hasFilledRow() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const auto& row) { return !row->isBlank(); });
}

bool OrderEditorController::showFinishButton() const
{
    return isLocked() || (client_ && vehicle_ && hasFilledRow());
}

bool OrderEditorController::noteShown() const
{
    // An open order shows the note field even when empty; a locked one shows it just when there is
    // text to read.
    return showDetails() && (!isLocked() || !note_.trimmed().isEmpty());
}

std::optional<QString> OrderEditorController::noteToSave() const
{
    // An overlong note gets this far when the details are hidden, as validate then skips it. The
    // last stored note is saved in its place, so an error the user cannot see neither blocks the
    // save nor reaches the store.
    if (!validateOptional(note_, orderNoteMaxLength)) {
        return emptyToNull(note_);
    }
    return storedNote_;
}

OrderItemErrors OrderEditorController::rowErrors(const OrderItemFields* row) const
{
    for (const auto& [fields, errors] : rowErrors_) {
        if (fields == row) {
            return errors;
        }
    }
    return {};
}

void OrderEditorController::markChanged()
{
    setDirty(true);
}

void OrderEditorController::setDirty(bool dirty)
{
    unsaved_->setDirty(this, dirty);
    // Signals just when the flag flips, so a run of keystrokes after the first one causes no
    // further changed signal from here.
    if (dirty_ != dirty) {
        dirty_ = dirty;
        Q_EMIT changed();
    }
}

void OrderEditorController::recomputeTotals()
{
    QList<OrderItem> items;
    items.reserve(static_cast<qsizetype>(rows_.size()));
    for (const auto& row : rows_) {
        items.append(row->toItem());
    }
    // The discounts come from the stored order and are not edited here; a new order has none. They
    // match the values assemble writes, so the totals shown fit what is saved.
    const qint64 discount = order_ ? order_->discountPercent : 0;
    const qint64 workDiscount = order_ ? order_->workDiscountPercent : 0;
    totals_ = calculateOrderTotals(discount, items, vat_, workDiscount);
}

void OrderEditorController::editMileage(const QString& text)
{
    mileage_ = text;
    markChanged();
    // Before a failed save no error is shown while typing. Afterwards the flag flips when validity
    // changes, and a signal goes out just then.
    if (submitted_ && mileageInvalid_ != !isValidMileage(mileage_)) {
        mileageInvalid_ = !mileageInvalid_;
        Q_EMIT changed();
    }
}

void OrderEditorController::editNote(const QString& text)
{
    // Taken before the text changes, because whether the note shows can depend on the note itself.
    const bool shownBefore = noteShown();
    const std::optional<FieldError> errorBefore = noteError_;
    note_ = text;
    markChanged();
    if (submitted_) {
        noteError_ = showDetails() ? validateOptional(note_, orderNoteMaxLength) : std::nullopt;
    }
    if (noteShown() != shownBefore || noteError_ != errorBefore) {
        Q_EMIT changed();
    }
}

void OrderEditorController::chooseStatus(OrderStatus status)
{
    if (status == status_) {
        return;
    }
    status_ = status;
    // Set here instead of through setDirty, which would send changed itself on the first edit and
    // make it go out twice.
    dirty_ = true;
    unsaved_->setDirty(this, true);
    Q_EMIT changed();
}

std::optional<OrderItemText> OrderEditorController::editItem(int row, OrderItemText which, const QString& text)
{
    OrderItemFields& fields = this->row(row);
    // The finish button depends on a filled row, so the first or last filled row appearing or
    // vanishing has to be signalled even without an error change.
    const bool filledBefore = hasFilledRow();
    const std::optional<OrderItemText> partner = fields.edit(which, text);
    recomputeTotals();
    Q_EMIT totalsChanged();
    markChanged();
    // Once a save has marked the fields, each edit checks its line again, as every kit field does.
    const bool errorsChanged = submitted_ && recheckRow(fields);
    if (hasFilledRow() != filledBefore || errorsChanged) {
        Q_EMIT changed();
    }
    return partner;
}

void OrderEditorController::addItem()
{
    if (!canEdit()) {
        return;
    }
    rows_.push_back(std::make_unique<OrderItemFields>(vat_));
    recomputeTotals();
    Q_EMIT rowsChanged();
    Q_EMIT totalsChanged();
    markChanged();
}

void OrderEditorController::setInputBasis(AmountBasis basis)
{
    if (basis != inputBasis_) {
        inputBasis_ = basis;
        Q_EMIT rowsChanged();
        Q_EMIT changed();
    }
}

QCoro::Task<> OrderEditorController::selectShowDetails(bool show)
{
    const QPointer<OrderEditorController> alive(this);
    // A new attempt clears the old failure first, so the message does not stay up while storing.
    if (preferenceFailed_) {
        preferenceFailed_ = false;
        Q_EMIT changed();
    }
    try {
        QFuture<void> storing = details_->select(show);
        co_await storing;
    } catch (const AppFailure&) {
        if (alive) {
            preferenceFailed_ = true;
            Q_EMIT changed();
        }
    } catch (...) {
        reportUnexpected(std::current_exception(), "OrderEditorController::selectShowDetails");
    }
}

QCoro::Task<> OrderEditorController::pickClient()
{
    if (!canEdit()) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    QFuture<std::optional<ClientFormResult>> picking = port_.pickClient();
    const std::optional<ClientFormResult> result = co_await picking;
    if (!alive || !result) {
        co_return;
    }
    const Client* chosen = clientOf(*result);
    // A result that carries no client leaves the earlier choice as it was.
    if (chosen == nullptr) {
        co_return;
    }
    client_ = *chosen;
    // Remembers whether this client came from a ClientSaved result; save passes that to the
    // repository, and a successful save clears it.
    newClient_ = std::holds_alternative<ClientSaved>(*result);
    dirty_ = true;
    unsaved_->setDirty(this, true);
    Q_EMIT changed();
}

QCoro::Task<QList<Vehicle>> OrderEditorController::vehiclesOfSelectedClient()
{
    // No lookup for a client marked as new, nor without a client; the caller gets an empty list.
    if (!client_ || newClient_) {
        co_return QList<Vehicle>{};
    }
    try {
        QFuture<QList<Vehicle>> reading = container_.read(clientVehicleLinksRepositoryProvider).vehiclesOfClient(client_->id);
        QList<Vehicle> vehicles = co_await reading;
        co_return vehicles;
    } catch (const AppFailure&) {
        // The vehicles are just suggestions, so a failed read gives none and the picker still
        // opens.
        co_return QList<Vehicle>{};
    }
}

QCoro::Task<> OrderEditorController::pickVehicle()
{
    if (!canEdit()) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    QCoro::Task<QList<Vehicle>> reading = vehiclesOfSelectedClient();
    QList<Vehicle> suggested = co_await reading;
    // Reading the suggestions is a wait of its own, so the editor is tested here before port_ is
    // used and again after the picker.
    if (!alive) {
        co_return;
    }
    QFuture<std::optional<VehicleFormResult>> picking = port_.pickVehicle(suggested);
    const std::optional<VehicleFormResult> result = co_await picking;
    if (!alive || !result) {
        co_return;
    }
    const Vehicle* chosen = vehicleOf(*result);
    if (chosen == nullptr) {
        co_return;
    }
    vehicle_ = *chosen;
    newVehicle_ = std::holds_alternative<VehicleSaved>(*result);
    dirty_ = true;
    unsaved_->setDirty(this, true);
    Q_EMIT changed();
}

QCoro::Task<> OrderEditorController::addPackage()
{
    if (!canEdit()) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    QFuture<std::optional<ServicePackage>> picking = port_.pickServicePackage();
    const std::optional<ServicePackage> package = co_await picking;
    if (!alive || !package) {
        co_return;
    }
    // Blank rows make way for the package: one blank row and a package of two lines give two rows,
    // not three. Filled rows stay in front.
    std::erase_if(rows_, [](const auto& row) { return row->isBlank(); });
    for (const ServicePackageItem& line : package->items) {
        // A package line brings a title and a work amount; the part amounts start at 0. Each line
        // gets its own id, so adding the same package twice gives separate items.
        rows_.push_back(std::make_unique<OrderItemFields>(vat_, OrderItem{newUuid7(), line.title, line.workGross, 0, 0}));
    }
    recomputeTotals();
    dirty_ = true;
    unsaved_->setDirty(this, true);
    Q_EMIT rowsChanged();
    Q_EMIT totalsChanged();
    Q_EMIT changed();
}

QCoro::Task<> OrderEditorController::removeItem(const OrderItemFields* row)
{
    if (!canEdit() || indexOf(row) < 0) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    // A blank row holds nothing to lose and goes without a question.
    if (!row->isBlank()) {
        QFuture<bool> asking = port_.confirmRemoveItem(row->text(OrderItemText::title).trimmed());
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
    }
    // Looked up again because the rows may have changed while the question was open; an index from
    // before the wait could now remove another row.
    const int index = indexOf(row);
    if (index < 0) {
        co_return;
    }
    // Errors are keyed by row address, so the entry goes before the row is freed. Left behind, it
    // could match a later row created at the same address.
    std::erase_if(rowErrors_, [row](const auto& entry) { return entry.first == row; });
    rows_.erase(rows_.begin() + index);
    recomputeTotals();
    dirty_ = true;
    unsaved_->setDirty(this, true);
    Q_EMIT rowsChanged();
    Q_EMIT totalsChanged();
    Q_EMIT changed();
}

OrderItemErrors OrderEditorController::errorsOf(const OrderItemFields& row) const
{
    OrderItemErrors errors;
    // A blank row has no errors because assemble leaves it out of the saved order.
    if (row.isBlank()) {
        return errors;
    }
    errors.title = row.titleError();
    errors.work = row.amountInvalid(OrderItemAmount::work, inputBasis_);
    errors.part = row.amountInvalid(OrderItemAmount::part, inputBasis_);
    // An invalid cost counts just while the details are shown, so a hidden field cannot block the
    // save.
    errors.cost = showDetails() && row.amountInvalid(OrderItemAmount::cost, inputBasis_);
    return errors;
}

// Brings the marks of one row up to date and tells whether they changed, so the caller signals
// just then. A row without an entry counts as free of errors, and entries are kept for rows with
// errors alone.
bool OrderEditorController::recheckRow(const OrderItemFields& row)
{
    const OrderItemErrors errors = errorsOf(row);
    const auto entry = std::find_if(rowErrors_.begin(), rowErrors_.end(),
        [&row](const auto& marked) { return marked.first == &row; });
    const OrderItemErrors before = entry != rowErrors_.end() ? entry->second : OrderItemErrors{};
    if (errors == before) {
        return false;
    }
    if (entry != rowErrors_.end()) {
        rowErrors_.erase(entry);
    }
    if (errors.any()) {
        rowErrors_.emplace_back(&row, errors);
    }
    return true;
}

bool OrderEditorController::validate()
{
    // The whole model, shown or not: a locked or hidden input is checked as well.
    mileageInvalid_ = !isValidMileage(mileage_);
    noteError_ = showDetails() ? validateOptional(note_, orderNoteMaxLength) : std::nullopt;
    rowErrors_.clear();
    bool valid = !mileageInvalid_ && !noteError_;
    for (const auto& row : rows_) {
        const OrderItemErrors errors = errorsOf(*row);
        if (errors.any()) {
            valid = false;
            rowErrors_.emplace_back(row.get(), errors);
        }
    }
    // A missing client or vehicle also fails the check, though it sets no error mark here.
    // assemble relies on this and dereferences both without a test.
    return valid && client_ && vehicle_;
}

// Call it after validate has succeeded: the client and vehicle must be set and the mileage must be
// digits, or the conversion below would give 0 for unreadable text.
Order OrderEditorController::assemble() const
{
    Order order;
    order.id = orderId_;
    // A new order goes out without a number, which the database assigns.
    order.number = order_ ? order_->number : std::nullopt;
    order.createdAt = createdAt_;
    order.client = *client_;
    order.vehicle = *vehicle_;
    order.status = status_;
    order.note = noteToSave();
    const QString mileage = mileage_.trimmed();
    order.mileage = mileage.isEmpty() ? std::nullopt : std::optional<qint64>(mileage.toLongLong());
    order.discountPercent = order_ ? order_->discountPercent : 0;
    order.workDiscountPercent = order_ ? order_->workDiscountPercent : 0;
    order.vatBasisPoints = vat_;
    for (const auto& row : rows_) {
        if (!row->isBlank()) {
            order.items.append(row->toItem());
        }
    }
    return order;
}

// Returns true once the order is stored, even if the editor was destroyed meanwhile, so callers
// test their own pointer as well. Invalid input, a failure or a save already running gives false.
QCoro::Task<bool> OrderEditorController::save(bool openSavedOrder, bool showConfirmation)
{
    if (busy_) {
        co_return false;
    }
    if (!validate()) {
        // From here on each edit checks its field again, so marks vanish as the user corrects
        // them. showSaved ends this.
        submitted_ = true;
        saveError_ = OrderSaveError::invalid;
        Q_EMIT changed();
        co_return false;
    }
    busy_ = true;
    saveError_.reset();
    deleteFailed_ = false;
    Q_EMIT changed();

    // Set once and kept after a failed write, so a retry does not move the creation time.
    if (!createdAt_.isValid()) {
        createdAt_ = container_.read(clockProvider).now();
    }
    const Order order = assemble();
    // order_ stays empty in an editor opened for a new order, even after saving. created_
    // remembers the first write: save one creates, save two updates the same id.
    const bool creating = !order_ && !created_;
    // The page may go while the store works; what follows the write must not need it.
    const QPointer<OrderEditorController> alive(this);
    const std::shared_ptr<DataRevision> revision = revision_;
    std::optional<OrderSaveError> failure;
    StorageCause cause = StorageCause::storage;
    try {
        QFuture<void> storing = creating ? orders_->create(order, newClient_, newVehicle_)
                                         : orders_->update(order, newClient_, newVehicle_);
        co_await storing;
        // Comes before the test of the editor, because the data has changed and other views must
        // reload even if this page is gone. The local shared pointer keeps the counter usable.
        revision->bump();
        if (!alive) {
            co_return true;
        }
        created_ = created_ || creating;
        // Takes the note as it was written, not the current text, so a later fallback in
        // noteToSave returns what the store holds.
        storedNote_ = order.note;
        showSaved(showConfirmation, openSavedOrder && creating);
        co_return true;
    } catch (const ConflictFailure&) {
        failure = OrderSaveError::conflict;
    } catch (const AppFailure& caught) {
        failure = OrderSaveError::storage;
        cause = storageCauseOf(caught);
    } catch (...) {
        reportUnexpected(std::current_exception(), "OrderEditorController::save");
        failure = OrderSaveError::storage;
    }
    // A failure releases the editor for another attempt and leaves the input and dirty mark in
    // place.
    if (alive) {
        busy_ = false;
        saveError_ = failure;
        saveCause_ = cause;
        Q_EMIT changed();
    }
    co_return false;
}

void OrderEditorController::showSaved(bool showConfirmation, bool openSavedOrder)
{
    if (showConfirmation) {
        port_.showSnack(OrderSnack::saved);
    }
    // The state is settled before the signal, so listeners see an editor that is idle, unmarked
    // and without errors.
    busy_ = false;
    submitted_ = false;
    newClient_ = false;
    newVehicle_ = false;
    mileageInvalid_ = false;
    noteError_.reset();
    rowErrors_.clear();
    dirty_ = false;
    unsaved_->setDirty(this, false);
    Q_EMIT changed();
    // Navigation comes last, since replacing the page may take this editor with it.
    if (openSavedOrder) {
        port_.replaceWithOrder(orderId_);
    }
}

QCoro::Task<> OrderEditorController::finish()
{
    if (busy_ || isLocked()) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    const OrderStatus before = status_;
    // Set before saving because assemble reads status_. The earlier status is kept to put back if
    // the save fails.
    status_ = OrderStatus::archived;
    Q_EMIT changed();
    QCoro::Task<bool> saving = save(false, false);
    const bool saved = co_await saving;
    if (!alive) {
        co_return;
    }
    if (!saved) {
        status_ = before;
        Q_EMIT changed();
        co_return;
    }
    std::optional<qint64> number = order_ ? order_->number : std::nullopt;
    // An order just created has its number in the store but not in order_, so it is read back by
    // id.
    if (!number) {
        try {
            QFuture<Order> reading = orders_->get(orderId_);
            const Order stored = co_await reading;
            number = stored.number;
        } catch (const AppFailure&) {
        } catch (...) {
            reportUnexpected(std::current_exception(), "OrderEditorController::finish");
        }
        if (!alive) {
            co_return;
        }
        // The closing dialog needs a number; without one the stored order is opened instead.
        if (!number) {
            port_.replaceWithOrder(orderId_);
            co_return;
        }
    }
    QFuture<std::optional<OrderAfterFinish>> asking = port_.showOrderClosed(*number);
    const std::optional<OrderAfterFinish> answer = co_await asking;
    if (!alive) {
        co_return;
    }
    if (answer == OrderAfterFinish::print) {
        port_.goToOrderPrint(orderId_);
    } else if (answer == OrderAfterFinish::list) {
        port_.goToOrderList();
    } else if (!order_) {
        port_.replaceWithOrder(orderId_);
    }
}

QCoro::Task<> OrderEditorController::reopen()
{
    if (busy_ || !isLocked()) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    // Changed before saving, so that the reopened status is the one written. The outcome below
    // decides whether it stays.
    status_ = OrderStatus::waiting;
    Q_EMIT changed();
    QCoro::Task<bool> saving = save(true, false);
    const bool saved = co_await saving;
    if (!alive) {
        co_return;
    }
    // The save ran without its own confirmation, so this is the single message shown.
    if (saved) {
        port_.showSnack(OrderSnack::reopened);
    } else if (saveError_ == OrderSaveError::invalid) {
        // Locked again, its bad inputs could never be corrected: it stays open with its errors.
        setDirty(true);
    } else {
        // A conflict, a storage failure or a save already running locks the order again, since the
        // reopened status was not stored by this call.
        status_ = OrderStatus::archived;
        Q_EMIT changed();
    }
}

QCoro::Task<> OrderEditorController::remove()
{
    if (busy_ || !order_) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    QFuture<bool> asking = port_.confirmDeleteOrder(order_->number.value_or(0));
    const bool confirmed = co_await asking;
    // busy_ is tested again because a save may have started while the question was open.
    if (!alive || !confirmed || busy_) {
        co_return;
    }
    busy_ = true;
    deleteFailed_ = false;
    Q_EMIT changed();
    const std::shared_ptr<DataRevision> revision = revision_;
    bool failed = false;
    try {
        QFuture<void> removing = orders_->remove(orderId_);
        co_await removing;
        // As in save, the change is counted even when the editor has gone.
        revision->bump();
        if (alive) {
            // Busy stays set: the page is leaving.
            setDirty(false);
            port_.leave();
        }
        co_return;
    } catch (const AppFailure&) {
        failed = true;
    } catch (...) {
        reportUnexpected(std::current_exception(), "OrderEditorController::remove");
        failed = true;
    }
    // Released after a failure alone, so the user can try again.
    if (alive && failed) {
        busy_ = false;
        deleteFailed_ = true;
        Q_EMIT changed();
    }
}

QCoro::Task<> OrderEditorController::print()
{
    if (busy_ || !order_) {
        co_return;
    }
    const QPointer<OrderEditorController> alive(this);
    // The print page receives just the id, so unsaved edits are stored first, and a failed save
    // stops the jump.
    if (dirty_) {
        QCoro::Task<bool> saving = save(false, false);
    const bool saved = co_await saving;
        if (!alive || !saved) {
            co_return;
        }
    }
    port_.pushOrderPrint(orderId_);
}

// Returns true when the page may be left. Without unsaved edits it does so at once, with no
// question.
QCoro::Task<bool> OrderEditorController::confirmLeave()
{
    if (!dirty_) {
        co_return true;
    }
    const QPointer<OrderEditorController> alive(this);
    QFuture<OrderLeaveChoice> asking = port_.askUnsavedChanges();
    const OrderLeaveChoice choice = co_await asking;
    if (!alive) {
        co_return false;
    }
    switch (choice) {
    case OrderLeaveChoice::stay:
        co_return false;
    case OrderLeaveChoice::discard:
        // Clears the marks but not the field values; the page is expected to go with them.
        setDirty(false);
        co_return true;
    case OrderLeaveChoice::save: {
        QCoro::Task<bool> saving = save(false, true);
        const bool saved = co_await saving;
        // save also reports true when the editor was destroyed during the write, so both are
        // needed before leaving is allowed.
        co_return saved && alive;
    }
    }
    // A value outside the listed choices keeps the page open.
    co_return false;
}
