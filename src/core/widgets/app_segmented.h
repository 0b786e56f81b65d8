#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

// One segment of a segmented choice. Announced as a checkable button with its selected state;
// a click never changes that state itself, the owner does.
class AppSegment final : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppSegment(const QString& label, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}
};

// The segments in a wrapping row, neighbours sharing one border line. Segment i has the
// objectName "segment<i>".
class AppSegmentedBase : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QList<AppSegment*> segments() const { return segments_; }

protected:
    explicit AppSegmentedBase(QWidget* parent);
    ~AppSegmentedBase() override = default;

    void setSegments(const QStringList& labels, int selectedIndex);
    void setSelectedIndex(int index);
    virtual void tapped(int index) = 0;

private:
    QList<AppSegment*> segments_;
};

// A segmented choice over values of T. It keeps no selection of its own: a tap calls onChanged
// (also for the selected segment) and the owner sets the new selection.
template <class T>
class AppSegmented final : public AppSegmentedBase {
public:
    using Options = QList<std::pair<T, QString>>;

    AppSegmented(Options options, std::optional<T> selected, std::function<void(const T&)> onChanged,
        QWidget* parent = nullptr)
        : AppSegmentedBase(parent), onChanged_(std::move(onChanged))
    {
        setOptions(std::move(options), std::move(selected));
    }

    void setOptions(Options options, std::optional<T> selected)
    {
        options_ = std::move(options);
        selected_ = std::move(selected);
        QStringList labels;
        for (const auto& option : options_) {
            labels << option.second;
        }
        setSegments(labels, indexOf(selected_));
    }

    void setSelected(std::optional<T> selected)
    {
        selected_ = std::move(selected);
        setSelectedIndex(indexOf(selected_));
    }

    [[nodiscard]] const std::optional<T>& selected() const { return selected_; }

private:
    [[nodiscard]] int indexOf(const std::optional<T>& value) const
    {
        if (!value) {
            return -1;
        }
        for (qsizetype i = 0; i < options_.size(); ++i) {
            if (options_[i].first == *value) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void tapped(int index) override
    {
        if (onChanged_ && index >= 0 && index < options_.size()) {
            const T value = options_[index].first;
            onChanged_(value);
        }
    }

    Options options_;
    std::optional<T> selected_;
    std::function<void(const T&)> onChanged_;
};
