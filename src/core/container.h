#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

class Container;

// A named entry of the container. Declare each as an inline constant in a header;
// its address is its identity. A provider with a factory creates its object on first
// use; one without must be bound before it is read.
template <class T>
class Provider {
public:
    using Factory = std::function<std::shared_ptr<T>(Container&)>;

    explicit Provider(const char* name, Factory factory = {})
        : name_(name), factory_(std::move(factory)) {}
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    [[nodiscard]] const char* name() const { return name_; }
    [[nodiscard]] const Factory& factory() const { return factory_; }

private:
    const char* name_;
    Factory factory_;
};

// One per process (and one per test). Lives on the UI thread.
class Container final {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Binds the provider to one object for the container's life.
    template <class T>
    void bind(const Provider<T>& provider, std::shared_ptr<T> value)
    {
        Entry& entry = entries_[&provider];
        entry.value = std::move(value);
        entry.factory = nullptr;
    }

    // Binds the provider to a factory that runs on first read (and again after invalidate).
    template <class T>
    void bindFactory(const Provider<T>& provider, typename Provider<T>::Factory factory)
    {
        Entry& entry = entries_[&provider];
        entry.value.reset();
        entry.factory = [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> {
            return factory(c);
        };
    }

    template <class T>
    [[nodiscard]] std::shared_ptr<T> get(const Provider<T>& provider)
    {
        auto found = entries_.find(&provider);
        if (found == entries_.end()) {
            if (!provider.factory()) {
                throw std::logic_error(std::string("not implemented: ") + provider.name());
            }
            bindFactory(provider, provider.factory());
            found = entries_.find(&provider);
        }
        Entry& entry = found->second;
        if (!entry.value) {
            if (!entry.factory) {
                throw std::logic_error(std::string("not implemented: ") + provider.name());
            }
            // The factory may read other providers, so it must not hold a reference into the map.
            auto factory = entry.factory;
            auto value = factory(*this);
            entries_[&provider].value = std::move(value);
            return std::static_pointer_cast<T>(entries_[&provider].value);
        }
        return std::static_pointer_cast<T>(entry.value);
    }

    template <class T>
    [[nodiscard]] T& read(const Provider<T>& provider)
    {
        return *get(provider);
    }

    // Drops an object made by a factory, so the next read makes a new one.
    // Bound objects stay.
    template <class T>
    void invalidate(const Provider<T>& provider)
    {
        const auto found = entries_.find(&provider);
        if (found != entries_.end() && found->second.factory) {
            found->second.value.reset();
        }
    }

    template <class T>
    [[nodiscard]] bool isBound(const Provider<T>& provider) const
    {
        return entries_.contains(&provider);
    }

private:
    struct Entry {
        std::shared_ptr<void> value;
        std::function<std::shared_ptr<void>(Container&)> factory;
    };
    std::unordered_map<const void*, Entry> entries_;
};
