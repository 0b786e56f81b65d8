#pragma once

#include "core/app_failure.h"
#include "core/async.h"
#include "core/form_save_mode.h"
#include "core/uuid7.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

// The flags of a record form's save and delete, with one change signal (moc takes no templates).
class RecordFormFlowBase : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] bool isBusy() const { return busy_; }
    [[nodiscard]] bool saveFailed() const { return saveFailed_; }
    // What the failed save came from.
    [[nodiscard]] StorageCause saveCause() const { return saveCause_; }
    [[nodiscard]] bool deleteFailed() const { return deleteFailed_; }
    // The last delete was refused because orders refer to the record.
    [[nodiscard]] bool inUse() const { return inUse_; }
    [[nodiscard]] FormSaveMode mode() const { return mode_; }

Q_SIGNALS:
    void changed();

protected:
    RecordFormFlowBase(FormSaveMode mode, QObject* parent) : QObject(parent), mode_(mode) {}

    FormSaveMode mode_;
    bool busy_ = false;
    bool saveFailed_ = false;
    StorageCause saveCause_ = StorageCause::storage;
    bool deleteFailed_ = false;
    bool inUse_ = false;
};

// The save and delete of one client or vehicle form: the id made once for the dialog's life,
// the duplicate check before any write, the mode rule (a new record in draft mode is only
// handed back; a stored one is always updated), and the flags the dialog shows.
template <class Record, class Store, class Duplicate>
class RecordFormFlow final : public RecordFormFlowBase {
public:
    RecordFormFlow(std::shared_ptr<Store> store, std::optional<Record> stored, FormSaveMode mode,
        QObject* parent = nullptr)
        : RecordFormFlowBase(mode, parent), store_(std::move(store)), stored_(std::move(stored))
    {
    }

    [[nodiscard]] bool isNew() const { return !stored_.has_value(); }
    [[nodiscard]] const std::optional<Record>& stored() const { return stored_; }
    [[nodiscard]] const std::optional<Duplicate>& duplicate() const { return duplicate_; }

    // The stored record's id, or a new one made at the first call and kept.
    [[nodiscard]] const QString& id()
    {
        if (!id_) {
            id_ = stored_ ? stored_->id : newUuid7();
        }
        return *id_;
    }

    // An edit of a unique field forgets the duplicate found by the last attempt.
    void clearDuplicate()
    {
        if (duplicate_) {
            duplicate_.reset();
            Q_EMIT changed();
        }
    }

    // Checks, then writes as the mode asks. Gives the record to close with when accepted; none
    // when refused (busy, or a duplicate still known), a duplicate was found, or it failed. On
    // acceptance the flow stays busy: the dialog closes.
    QCoro::Task<std::optional<Record>> save(Record record)
    {
        if (busy_ || duplicate_) {
            co_return std::nullopt;
        }
        const QPointer<RecordFormFlowBase> alive(this);
        busy_ = true;
        saveFailed_ = false;
        deleteFailed_ = false;
        Q_EMIT changed();
        bool failed = false;
        StorageCause cause = StorageCause::storage;
        try {
            QFuture<std::optional<Duplicate>> checking = store_->findDuplicate(record);
            std::optional<Duplicate> found = co_await checking;
            if (!alive) {
                co_return std::nullopt;
            }
            if (found) {
                duplicate_ = std::move(found);
                busy_ = false;
                Q_EMIT changed();
                co_return std::nullopt;
            }
            if (!isNew()) {
                QFuture<void> writing = store_->update(record);
                co_await writing;
            } else if (mode_ == FormSaveMode::persist) {
                QFuture<void> writing = store_->create(record);
                co_await writing;
            }
            if (!alive) {
                co_return std::nullopt;
            }
            co_return record;
        } catch (const AppFailure& failure) {
            // A value taken between the check and the write lands here too.
            failed = true;
            cause = storageCauseOf(failure);
        } catch (...) {
            reportUnexpected(std::current_exception(), "RecordFormFlow::save");
            failed = true;
        }
        if (failed && alive) {
            busy_ = false;
            saveFailed_ = true;
            saveCause_ = cause;
            Q_EMIT changed();
        }
        co_return std::nullopt;
    }

    // Deletes the stored record; true when it is gone.
    QCoro::Task<bool> remove()
    {
        if (busy_ || isNew()) {
            co_return false;
        }
        const QPointer<RecordFormFlowBase> alive(this);
        busy_ = true;
        deleteFailed_ = false;
        Q_EMIT changed();
        bool refusedInUse = false;
        try {
            QFuture<void> removing = store_->remove(id());
            co_await removing;
            co_return static_cast<bool>(alive);
        } catch (const InUseFailure&) {
            refusedInUse = true;
        } catch (const AppFailure&) {
        } catch (...) {
            reportUnexpected(std::current_exception(), "RecordFormFlow::remove");
        }
        if (alive) {
            busy_ = false;
            deleteFailed_ = true;
            inUse_ = refusedInUse;
            Q_EMIT changed();
        }
        co_return false;
    }

private:
    std::shared_ptr<Store> store_;
    std::optional<Record> stored_;
    std::optional<QString> id_;
    std::optional<Duplicate> duplicate_;
};
