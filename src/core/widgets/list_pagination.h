/*
 * Declares a pager that keeps the numbers it was last given and reports the wanted page through a
 * callback.
 */
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// "26–50 z 60" with the previous- and next-page buttons, aligned to the end.
class ListPagination final : public QWidget {
    Q_OBJECT
public:
    explicit ListPagination(std::function<void(qint64 page)> onOpenPage, QWidget* parent = nullptr);

    void setState(int pageSize, qint64 page, qint64 rowsShown, qint64 total);

private:
    void refresh();

    std::function<void(qint64)> onOpenPage_;
    QLabel* range_;
    QToolButton* previous_;
    QToolButton* next_;
    int pageSize_ = 25;
    // Counted from 0.
    qint64 page_ = 0;
    // Can be less than pageSize_, as on a last page.
    qint64 rowsShown_ = 0;
    qint64 total_ = 0;
};
