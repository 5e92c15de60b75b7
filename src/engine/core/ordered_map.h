#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// A map that keeps its entries in the order they were added, so that walking it, drawing from it and
// storing it give the same result on every run. Look-ups are linear: it is for tables of up to a few
// hundred entries. Adding and removing invalidate references, as in a vector.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> initial) : entries(initial) {}

    template <class K = Key>
    const Value* Find(const K& key) const {
        for (const Entry& entry : entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    template <class K = Key>
    Value* Find(const K& key) {
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }

    template <class K = Key>
    bool Contains(const K& key) const {
        return Find(key) != nullptr;
    }

    template <class K = Key>
    const Value& At(const K& key) const {
        if (const Value* value = Find(key)) {
            return *value;
        }
        throw std::out_of_range("The given key was not present in the map.");
    }

    template <class K = Key>
    Value& At(const K& key) {
        return const_cast<Value&>(std::as_const(*this).At(key));
    }

    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : entries.emplace_back(key, Value()).second;
    }

    // False, and no change, when the key is taken.
    bool TryAdd(Key key, Value value) {
        if (Contains(key)) {
            return false;
        }
        entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    void Add(Key key, Value value) {
        if (!TryAdd(std::move(key), std::move(value))) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }

    template <class K = Key>
    bool Remove(const K& key) {
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (entry->first == key) {
                entries.erase(entry);
                return true;
            }
        }
        return false;
    }

    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries;
};

}  // namespace engine
