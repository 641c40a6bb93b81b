// The list behind the model's collections: items keep their addresses while the list
// grows (a std::deque), and an index outside the list raises the collection index error.
#pragma once

#include "XLSUtils.h"

#include <deque>

namespace morvane::xls {

template <class T> class TItemList {
public:
    T& Items(int index) {
        if (index < 0 || index >= Count()) RaiseListIndexError(index);
        return FItems[index];
    }
    const T& Items(int index) const {
        if (index < 0 || index >= Count()) RaiseListIndexError(index);
        return FItems[index];
    }
    T& operator[](int index) { return Items(index); }
    const T& operator[](int index) const { return Items(index); }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    std::deque<T> FItems;
};

} // namespace morvane::xls
