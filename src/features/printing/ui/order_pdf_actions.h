#pragma once

#include "core/app_failure.h"
#include "core/container.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Builds the order's PDF anew on every call.
using OrderPdfBuild = std::function<QFuture<QByteArray>()>;
// Prints the same order on the chosen printer.
using OrderPrint = std::function<QFuture<void>(std::shared_ptr<QPrinter>)>;

// What the print page's two buttons do. Each future ends when its action has ended (a
// cancelled dialog included) and fails when the action failed.
class OrderPdfActions {
public:
    virtual ~OrderPdfActions() = default;

    [[nodiscard]] virtual QFuture<void> savePdf(OrderPdfBuild build, const QString& fileName) = 0;
    [[nodiscard]] virtual QFuture<void> printPdf(OrderPdfBuild build, OrderPrint print, const QString& fileName) = 0;
};

// The desktop's actions: the save dialog, then the bytes written whole (QSaveFile) on a
// worker; the print dialog, then the order painted on the chosen printer.
class DesktopPdfActions final : public OrderPdfActions {
public:
    explicit DesktopPdfActions(Container& container) : container_(container) {}

    [[nodiscard]] QFuture<void> savePdf(OrderPdfBuild build, const QString& fileName) override;
    [[nodiscard]] QFuture<void> printPdf(OrderPdfBuild build, OrderPrint print, const QString& fileName) override;

private:
    Container& container_;
};

// A file that could not be written: the path and why, for the message its user reads.
class FileSaveFailure final : public AppFailure {
public:
    enum class Reason { missingFolder, notAllowed, diskFull, other };

    FileSaveFailure(QString path, Reason reason, QString systemText)
        : AppFailure(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + systemText),
          path_(std::move(path)), reason_(reason), systemText_(std::move(systemText))
    {
    }

    [[nodiscard]] QString typeName() const override { return QStringLiteral("FileSaveFailure"); }
    [[nodiscard]] const QString& path() const { return path_; }
    [[nodiscard]] Reason reason() const { return reason_; }
    // The system's own words for the failure.
    [[nodiscard]] const QString& systemText() const { return systemText_; }

private:
    QString path_;
    Reason reason_;
    QString systemText_;
};

// Writes the bytes to the path as a whole or not at all; FileSaveFailure when it cannot.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// The folder the save dialog opens in: the documents folder when it exists, else the home folder.
[[nodiscard]] QString pdfSaveFolder();

inline const Provider<OrderPdfActions> orderPdfActionsProvider{
    "orderPdfActionsProvider", [](Container& container) { return std::make_shared<DesktopPdfActions>(container); }};

// Makes the preview widget of the page for the build function and the file name.
using OrderPdfPreviewBuilder = std::function<QWidget*(QWidget* page, OrderPdfBuild build, const QString& fileName)>;

// The default preview: OrderPdfPreview.
[[nodiscard]] QWidget* buildOrderPdfPreview(QWidget* page, OrderPdfBuild build, const QString& fileName);

inline const Provider<OrderPdfPreviewBuilder> orderPdfPreviewBuilderProvider{
    "orderPdfPreviewBuilderProvider",
    [](Container&) { return std::make_shared<OrderPdfPreviewBuilder>(&buildOrderPdfPreview); }};
