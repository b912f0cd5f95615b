#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// The attributes of an XML element by name, listed in name order. Nearly every element of
/// a score carries at most one (an id, a reference, a property's name): the first is held
/// in the element itself, so that building or reading a document allocates nothing for it.
/// A plain value. [any thread]
class XMLAttributes {
public:
    using Entry = std::pair<std::string, std::string>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        Iterator(const XMLAttributes* owner, std::size_t index) : owner_(owner), index_(index) {}
        reference operator*() const { return owner_->at(index_); }
        pointer operator->() const { return &owner_->at(index_); }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const XMLAttributes* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    /// Adds the attribute in its place by name; false, changing nothing, when the element
    /// already has one of that name.
    bool emplace(std::string_view name, std::string_view value);
    /// The value of the attribute of that name.
    std::optional<std::string_view> find(std::string_view name) const;

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    const Entry& at(std::size_t index) const { return index == 0 ? first_ : rest_[index - 1]; }
    Entry& at(std::size_t index) { return index == 0 ? first_ : rest_[index - 1]; }

    Entry first_;
    std::vector<Entry> rest_;
    std::size_t count_ = 0;
};

} // namespace qv
