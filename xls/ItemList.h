// The list behind the model's collections: items keep their addresses while the list
// grows (each item is allocated on its own), an empty list allocates nothing, and an index
// outside the list raises the collection index error.
#pragma once

#include "XLSUtils.h"

#include <iterator>
#include <memory>
#include <vector>

namespace morvane::xls {

template <class T> class TItemList {
public:
    T& Items(int index) {
        if (index < 0 || index >= Count()) RaiseListIndexError(index);
        return *FItems[index];
    }
    const T& Items(int index) const {
        if (index < 0 || index >= Count()) RaiseListIndexError(index);
        return *FItems[index];
    }
    T& operator[](int index) { return Items(index); }
    const T& operator[](int index) const { return Items(index); }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        explicit const_iterator(typename std::vector<std::unique_ptr<T>>::const_iterator at) : FAt(at) {}
        const T& operator*() const { return **FAt; }
        const T* operator->() const { return FAt->get(); }
        const_iterator& operator++() {
            ++FAt;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return FAt == other.FAt; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator FAt;
    };
    const_iterator begin() const { return const_iterator(FItems.begin()); }
    const_iterator end() const { return const_iterator(FItems.end()); }

protected:
    template <class... Args> T& Emplace(Args&&... args) {
        return *FItems.emplace_back(std::make_unique<T>(std::forward<Args>(args)...));
    }

    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace morvane::xls
