#pragma once
// Values kept by key up to a number of them; when one more comes, the one
// least recently found or kept goes.
#include <QHash>
#include <cstddef>
#include <list>
#include <utility>

template <typename Key, typename Value>
class CConsoleRecentlyUsed {
public:
    explicit CConsoleRecentlyUsed(qsizetype most) : most_(most) {}

    // The value kept for a key, now the most recently used; none when not kept.
    Value* Find(const Key& key) {
        const auto found = places_.constFind(key);
        if (found == places_.constEnd()) return nullptr;
        used_.splice(used_.begin(), used_, *found);
        return &used_.front().second;
    }
    // Keeps a value for a key not kept, as the most recently used.
    Value& Keep(const Key& key, Value value) {
        if (places_.size() >= most_) {
            places_.remove(used_.back().first);
            used_.pop_back();
        }
        used_.emplace_front(key, std::move(value));
        places_.insert(key, used_.begin());
        return used_.front().second;
    }
    void Clear() {
        places_.clear();
        used_.clear();
    }

private:
    using Used = std::list<std::pair<Key, Value>>;  // the most recently used first
    qsizetype most_;
    Used used_;
    QHash<Key, typename Used::iterator> places_;
};
