#pragma once
// Values kept by key up to a number of them; when one more comes, the one
// least recently found or kept goes. Finding one costs a look-up and a
// stamp; only keeping one when full looks through them all.
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <utility>

template <typename Key, typename Value>
class CConsoleRecentlyUsed {
public:
    explicit CConsoleRecentlyUsed(qsizetype most) : most_(most) {}

    // The value kept for a key, now the most recently used; none when not
    // kept. It stays until the next value is kept.
    Value* Find(const Key& key) {
        const auto found = kept_.find(key);
        if (found == kept_.end()) return nullptr;
        found->Used = ++clock_;
        return &found->Kept;
    }
    // Keeps a value for a key not kept, as the most recently used.
    Value& Keep(const Key& key, Value value) {
        if (kept_.size() >= most_) {
            const auto least = std::min_element(kept_.cbegin(), kept_.cend(),
                                                [](const Stamped& a, const Stamped& b) { return a.Used < b.Used; });
            kept_.erase(least);
        }
        return kept_.insert(key, {std::move(value), ++clock_})->Kept;
    }
    void Clear() { kept_.clear(); }

private:
    struct Stamped {
        Value Kept;
        std::uint64_t Used;  // when last found or kept
    };
    qsizetype most_;
    QHash<Key, Stamped> kept_;
    std::uint64_t clock_ = 0;
};
