/*
 * Runs the dialogs that create and restore a backup, and the whole restore flow from choosing a
 * file to the restart. Each dialog is a body widget inside a FormDialogFrame; the body checks its
 * form, goes busy, awaits the work and closes with true, or shows the failure and stays open for
 * another try. The work outlives no guarantee of the widgets: after an await, a QPointer is
 * checked before a member is touched. State changes go through refresh(), which brings fields,
 * buttons and banners in line with the flags.
 */
#include "features/backup/ui/backup_dialogs.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/container.h"
#include "core/widgets/app_form.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/form_dialog_frame.h"
#include "features/backup/domain/backup_file_picker.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/backup/ui/backup_password_field.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/setup/domain/app_restart.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int dialogMaxWidth = 560;
// Asked for only when a backup is made: 7 characters are refused, 8 pass. Restoring takes any
// password that is not empty.
constexpr int minimumPasswordLength = 8;

// A spinner in place of the button's label while its work runs.
void showButtonBusy(QPushButton* button, bool busy, const QString& label)
{
    // Made on the first call and found by its name afterwards, so a button has at most one.
    auto* spinner = button->findChild<BusyIndicator*>(QStringLiteral("buttonSpinner"));
    if (!spinner) {
        spinner = new BusyIndicator(BusyIndicator::Shape::circular, button);
        spinner->setObjectName(QStringLiteral("buttonSpinner"));
        spinner->setFixedSize(18, 18);
    }
    if (busy) {
        // Set before the label is cleared, or the button could shrink to the width of an empty
        // one.
        button->setMinimumWidth(button->width());
    }
    button->setText(busy ? QString() : label);
    // Centred by hand, as the spinner is in no layout: in a button 118 wide it starts at (118 -
    // 18) / 2 = 50.
    spinner->move((button->width() - spinner->width()) / 2, (button->height() - spinner->height()) / 2);
    spinner->setVisible(busy);
}

QString suggestedBackupName(const QDateTime& now)
{
    // The time is written without a colon, which Windows does not allow in file names, and the
    // year comes first, so the names sort by time.
    return QStringLiteral("zelbrin-one-%1.zelbrinbackup").arg(now.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

// What the two dialogs share: a column of full-width items, "Anuluj" and the primary action,
// disabled together with the frame's close button while the work runs.
class BackupDialogBody : public QWidget {
public:
    // The buttons start without text; each subclass calls retranslate() at the end of its own
    // constructor, when the widgets it fills exist.
    explicit BackupDialogBody(Container& container) : container_(container)
    {
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(16);
        cancel_ = dialogButton(QString(), AppButtonKind::text, QStringLiteral("backupCancel"));
        primary_ = dialogButton(QString(), AppButtonKind::filled, QStringLiteral("backupPrimary"));
        connect(cancel_, &QPushButton::clicked, this, [this] { closeRequested(); });
    }

    [[nodiscard]] QList<QWidget*> actions() const { return {cancel_, primary_}; }

    // The frame takes the body in its constructor, so the body learns of the frame only
    // afterwards. The refresh then brings the close button in line with busy_.
    void attach(FormDialogFrame* frame)
    {
        frame_ = frame;
        refresh();
    }

    // Both the cancel button and the frame's close action end here, so neither can close the
    // dialog while the work runs.
    void closeRequested()
    {
        if (!busy_) {
            closeDialogWith(this, false);
        }
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
        }
        QWidget::changeEvent(event);
    }

    virtual void retranslate() = 0;
    virtual void refresh() = 0;

    // The label is passed in because the primary button loses its text while busy and needs it
    // back afterwards.
    void refreshBusy(const QList<QWidget*>& inputs, const QString& primaryLabel)
    {
        for (QWidget* input : inputs) {
            input->setEnabled(!busy_);
        }
        cancel_->setEnabled(!busy_);
        primary_->setEnabled(!busy_);
        if (frame_ && frame_->closeButton()) {
            frame_->closeButton()->setEnabled(!busy_);
        }
        showButtonBusy(primary_, busy_, primaryLabel);
    }

    // Held by reference, so the container must outlive the dialog.
    Container& container_;
    QVBoxLayout* column_;
    QPushButton* cancel_;
    QPushButton* primary_;
    // Null until attach() and again once the frame is deleted, so each use checks it.
    QPointer<FormDialogFrame> frame_;
    // Set from the start of the work until it fails or is cancelled. It stays set after a success,
    // so nothing can start a second run while the dialog closes.
    bool busy_ = false;
};

// Asks for a new password twice, then for the place to save, and writes the backup there.
class CreateBackupBody final : public BackupDialogBody {
public:
    explicit CreateBackupBody(Container& container) : BackupDialogBody(container)
    {
        setObjectName(QStringLiteral("createBackupBody"));
        explanation_ = new AppLabel(QString(), font(), &AppPalette::text, this);
        explanation_->setWordWrap(true);
        password_ = new AppTextField(QString(), this);
        password_->setObjectName(QStringLiteral("backupPassword"));
        makePasswordField(password_);
        password_->setValidator([](const QString& text) -> std::optional<QString> {
            if (text.size() < minimumPasswordLength) {
                return AppLocalizations::of().backupPasswordTooShort();
            }
            return std::nullopt;
        });
        repeat_ = new AppTextField(QString(), this);
        repeat_->setObjectName(QStringLiteral("backupPasswordRepeat"));
        makePasswordField(repeat_);
        // Reads the first field when the check runs, so it compares with the password as it is
        // then. The comparison is exact, including case and spaces.
        repeat_->setValidator([this](const QString& text) -> std::optional<QString> {
            if (text != password_->text()) {
                return AppLocalizations::of().backupPasswordsDiffer();
            }
            return std::nullopt;
        });
        warning_ = new AppLabel(QString(), font(), &AppPalette::error, this);
        warning_->setWordWrap(true);
        failed_ = new ErrorBanner(QString(), this);
        failed_->setObjectName(QStringLiteral("backupCreateFailed"));
        column_->addWidget(explanation_);
        column_->addWidget(password_);
        column_->addWidget(repeat_);
        column_->addWidget(warning_);
        column_->addWidget(failed_);
        form_.add(password_);
        form_.add(repeat_);
        // Enter in the first field leads on to the second; Enter there does the same as the
        // button.
        connect(password_->input(), &QLineEdit::returnPressed, this, [this] { repeat_->input()->setFocus(); });
        connect(repeat_->input(), &QLineEdit::returnPressed, this, [this] { create(); });
        connect(primary_, &QPushButton::clicked, this, [this] { create(); });
        // Last, because it fills every widget made above and ends in refresh().
        retranslate();
    }

    [[nodiscard]] QWidget* firstField() const { return password_->input(); }

private:
    // The form is checked before the file dialog opens, so nobody chooses a place for a password
    // that is then refused.
    QCoro::Task<> create()
    {
        if (busy_ || !form_.validate()) {
            co_return;
        }
        // The dialog may be deleted while the coroutine waits. This pointer lives in the coroutine
        // and turns null then, whereas the members would be gone.
        const QPointer<CreateBackupBody> alive(this);
        Container& container = container_;
        // Before the first await, so that a second Enter or click meets the check at the top and
        // returns.
        busy_ = true;
        failedShown_ = false;
        refresh();
        try {
            QFuture<std::optional<QString>> picking = container.read(backupFilePickerProvider)
                                                          .pickSaveLocation(suggestedBackupName(container.read(clockProvider).now()));
            const std::optional<QString> path = co_await picking;
            // Nothing has been written yet, so the flow can just end.
            if (!alive) {
                co_return;
            }
            // A cancelled file dialog is no failure: the form comes back as it was, with the
            // passwords still in it.
            if (!path) {
                busy_ = false;
                refresh();
                co_return;
            }
            // The fields have been disabled since the check, so this is the password that passed
            // it.
            QFuture<void> writing = container.read(workspaceBackupsProvider).createBackup(*path, password_->text());
            co_await writing;
            // Without the dialog there is nothing to close, but the backup has been written all
            // the same.
            if (alive) {
                closeDialogWith(this, true);
            }
        } catch (const AppFailure&) {
            if (alive) {
                busy_ = false;
                failedShown_ = true;
                refresh();
            }
        } catch (...) {
            // An unexpected error looks the same to the user as an expected one, but is also
            // reported.
            reportUnexpected(std::current_exception(), "showCreateBackupDialog");
            if (alive) {
                busy_ = false;
                failedShown_ = true;
                refresh();
            }
        }
    }

    void retranslate() override
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        explanation_->setText(texts.backupCreateExplanation());
        password_->setLabel(texts.backupPassword());
        repeat_->setLabel(texts.backupPasswordRepeat());
        warning_->setText(texts.backupPasswordWarning());
        failed_->setMessage(texts.backupCreateFailed());
        cancel_->setText(texts.deleteCancel());
        // The constructor's call comes before attach(), which is why the first title is given to
        // the frame directly by showBackupDialog.
        if (frame_) {
            frame_->setTitle(texts.backupCreateTitle());
        }
        // Sets the primary button's label, which depends on whether the work is running.
        refresh();
    }

    void refresh() override
    {
        failed_->setVisible(failedShown_);
        refreshBusy({password_, repeat_}, AppLocalizations::of(this).backupCreateAction());
    }

    AppLabel* explanation_;
    AppTextField* password_;
    AppTextField* repeat_;
    AppLabel* warning_;
    ErrorBanner* failed_;
    AppForm form_;
    bool failedShown_ = false;
};

// Asks for the password of the chosen file and restores it. A wrong password is shown at the
// field, any other failure in the banner.
class RestoreBackupBody final : public BackupDialogBody {
public:
    RestoreBackupBody(Container& container, QString path) : BackupDialogBody(container), path_(std::move(path))
    {
        setObjectName(QStringLiteral("restoreBackupBody"));
        explanation_ = new AppLabel(QString(), font(), &AppPalette::text, this);
        explanation_->setWordWrap(true);
        password_ = new AppTextField(QString(), this);
        password_->setObjectName(QStringLiteral("backupPassword"));
        makePasswordField(password_);
        // The length rule for new passwords is not applied here; whether the password fits is
        // found out by restoreBackup.
        password_->setValidator([](const QString& text) -> std::optional<QString> {
            if (text.isEmpty()) {
                return AppLocalizations::of().fieldErrorRequired();
            }
            return std::nullopt;
        });
        banner_ = new ErrorBanner(QString(), this);
        banner_->setObjectName(QStringLiteral("backupRestoreFailed"));
        column_->addWidget(explanation_);
        column_->addWidget(password_);
        column_->addWidget(banner_);
        form_.add(password_);
        connect(password_->input(), &QLineEdit::returnPressed, this, [this] { restore(); });
        // The first keystroke takes the wrong-password error away; the banner stays.
        connect(password_, &AppTextField::edited, this, [this] {
            // Later keystrokes find the flag cleared and skip the refresh.
            if (wrongPassword_) {
                wrongPassword_ = false;
                refresh();
            }
        });
        connect(primary_, &QPushButton::clicked, this, [this] { restore(); });
        retranslate();
    }

    [[nodiscard]] QWidget* firstField() const { return password_->input(); }

private:
    QCoro::Task<> restore()
    {
        if (busy_) {
            co_return;
        }
        // Each try starts without the wrong-password error of the last one, even if the form then
        // fails its check.
        wrongPassword_ = false;
        password_->setForcedError(std::nullopt);
        if (!form_.validate()) {
            co_return;
        }
        const QPointer<RestoreBackupBody> alive(this);
        const AppLocalizations& texts = AppLocalizations::of(this);
        busy_ = true;
        error_.reset();
        refresh();
        // The outcome is gathered in locals, because the catches may run after the dialog is gone;
        // the members are set only after the check below.
        std::optional<QString> error;
        bool wrong = false;
        try {
            QFuture<void> restoring = container_.read(workspaceBackupsProvider).restoreBackup(path_, password_->text());
            co_await restoring;
            if (alive) {
                closeDialogWith(this, true);
            }
            co_return;
        } catch (const WrongPasswordFailure&) {
            wrong = true;
        } catch (const InvalidBackupFailure&) {
            error = texts.backupInvalidFile();
        } catch (const NewerBackupFailure&) {
            error = texts.backupNewerFile();
        } catch (const AppFailure&) {
            error = texts.backupRestoreFailed();
        } catch (...) {
            reportUnexpected(std::current_exception(), "showRestoreBackupDialog");
            error = texts.backupRestoreFailed();
        }
        // A failure after the dialog is gone has nowhere to be shown and is dropped.
        if (!alive) {
            co_return;
        }
        busy_ = false;
        // After a failed try exactly one of the two is set, so the field error and the banner do
        // not appear together.
        wrongPassword_ = wrong;
        error_ = error;
        refresh();
    }

    void retranslate() override
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        explanation_->setText(texts.backupRestoreExplanation());
        password_->setLabel(texts.backupPassword());
        cancel_->setText(texts.deleteCancel());
        if (frame_) {
            frame_->setTitle(texts.backupRestoreTitle());
        }
        refresh();
    }

    void refresh() override
    {
        const AppLocalizations& texts = AppLocalizations::of(this);
        // Passing none takes the error off again, so one call serves both cases.
        password_->setForcedError(wrongPassword_ ? std::optional<QString>(texts.backupWrongPassword()) : std::nullopt);
        banner_->setVisible(error_.has_value());
        if (error_) {
            banner_->setMessage(*error_);
        }
        refreshBusy({password_}, texts.backupRestoreTitle());
    }

    QString path_;
    AppLabel* explanation_;
    AppTextField* password_;
    ErrorBanner* banner_;
    AppForm form_;
    bool wrongPassword_ = false;
    // The banner's text; none hides the banner.
    std::optional<QString> error_;
};

// Puts a body into a frame and shows it. A template because firstField() belongs to each body and
// not to their base.
template <class Body>
QFuture<bool> showBackupDialog(QWidget* place, const QString& title, Body* body)
{
    // The builder captures by reference, so it has to run before this function returns.
    QFuture<std::optional<bool>> shown = showFormDialog<bool>(place, [&]() -> QWidget* {
        auto* frame = new FormDialogFrame(title, body, body->actions(), [body] { body->closeRequested(); }, true,
                                          dialogMaxWidth);
        frame->setInitialFocus(body->firstField());
        body->attach(frame);
        return frame;
    });
    // A dialog that ends without an answer counts as false, the same as a cancelled one.
    return shown.then(QtFuture::Launch::Sync, [](std::optional<bool> result) { return result.value_or(false); });
}

// The parameters are taken by value, as they must live on in the coroutine while it waits; a
// reference could dangle after the first await. The container is a plain pointer and must outlive
// the flow.
QCoro::Task<> restoreFlow(QPointer<QWidget> place, Container* container, std::shared_ptr<QPromise<void>> done)
{
    try {
        const AppLocalizations& texts = AppLocalizations::of(place);
        QFuture<std::optional<QString>> picking = container->read(backupFilePickerProvider).pickBackupFile();
        const std::optional<QString> path = co_await picking;
        // Ends quietly when no file was chosen or the widget to show the dialog over is gone.
        if (!path || !place) {
            done->finish();
            co_return;
        }
        QFuture<bool> asking = showRestoreBackupDialog(place, *container, *path);
        const bool restored = co_await asking;
        if (!restored) {
            done->finish();
            co_return;
        }
        // The workspace has switched: from here on the flow ends in a restart, place or not.
        container->read(workspaceProfileProvider).invalidate();
        // Only the message needs the widget. The restart waits until the message has been closed.
        if (place) {
            QFuture<void> told = showMessageDialog(place, texts.backupRestored());
            co_await told;
        }
        container->read(appRestartProvider).restart();
    } catch (...) {
        // Errors are reported here and not passed on, so the caller's future finishes normally
        // after a failure too.
        reportUnexpected(std::current_exception(), "pickAndRestoreBackup");
    }
    done->finish();
}

}  // namespace

// Gives true only when the backup was written, and false after a cancel.
QFuture<bool> showCreateBackupDialog(QWidget* place, Container& container)
{
    return showBackupDialog(place, AppLocalizations::of(place).backupCreateTitle(), new CreateBackupBody(container));
}

QFuture<bool> showRestoreBackupDialog(QWidget* place, Container& container, const QString& path)
{
    return showBackupDialog(place, AppLocalizations::of(place).backupRestoreTitle(),
                            new RestoreBackupBody(container, path));
}

// The future tells when the flow has ended, not whether anything was restored.
QFuture<void> pickAndRestoreBackup(QWidget* place, Container& container)
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> result = done->future();
    // A QCoro task starts at once and runs on without its handle, so the returned task can be
    // dropped; done reports the end.
    restoreFlow(QPointer<QWidget>(place), &container, done);
    return result;
}
