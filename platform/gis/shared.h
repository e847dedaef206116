// GIS stand-in: a value kept once for every feature that holds an equal one. A chart has
// hundreds of thousands of features but few distinct names, fonts and line styles,
// so each feature holds a pointer to a counted entry of a process-wide pool instead of its
// own copy. Equal means equal bytes: 0.0 and -0.0, which a writer prints differently, are
// two values. Single-threaded, like the rest of the stand-in's map state.
// Used by quokka.h's feature record; nothing here knows the GIS types.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>

// Equality of bytes and a hash, per value type; the types of quokka.h add their own
// overloads beside their definitions (found by argument-dependent lookup).
inline bool QoSameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline size_t QoHashMix(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}
inline size_t QoHashDouble(double d) {
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return std::hash<uint64_t>{}(u);
}
// FNV-1a: names and face names are short, so a byte loop in place beats a library call.
inline size_t QoValueHash(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return static_cast<size_t>(h);
}
// Names and face names are a few bytes: compared in place, without a library call, up to
// 16 bytes as two words that may overlap.
inline bool QoValueSame(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    if (n >= 8) {
        uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return a0 == b0 && a1 == b1;
    }
    if (n >= 4) {
        uint32_t a0, a1, b0, b1;
        std::memcpy(&a0, a.data(), 4);
        std::memcpy(&b0, b.data(), 4);
        std::memcpy(&a1, a.data() + n - 4, 4);
        std::memcpy(&b1, b.data() + n - 4, 4);
        return a0 == b0 && a1 == b1;
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A shared value of T; a default-made one is T{} and holds no entry. Copies share the entry;
// the last holder to go removes it from the pool.
template <typename T>
class QoShared {
public:
    QoShared() = default;
    QoShared(const T& value) { Set(value); }  // NOLINT: a value converts
    QoShared(const QoShared& other) : m_p(other.m_p) {
        if (m_p) ++m_p->refs;
    }
    QoShared& operator=(const QoShared& other) {
        if (other.m_p) ++other.m_p->refs;
        Drop();
        m_p = other.m_p;
        return *this;
    }
    QoShared& operator=(const T& value) {
        Set(value);
        return *this;
    }
    ~QoShared() { Drop(); }

    const T& get() const { return m_p ? m_p->value : Default(); }
    operator const T&() const { return get(); }  // NOLINT: reads as the value
    const T& operator*() const { return get(); }
    const T* operator->() const { return &get(); }

    // Changes the value through `edit` (a callable taking T&): the holder gets the changed
    // value's entry; other holders keep theirs.
    template <typename F>
    void Edit(F edit) {
        T value = get();
        edit(value);
        Set(value);
    }

    friend bool operator==(const QoShared& a, const T& b) { return a.get() == b; }

    // Number of distinct values held in the pool (for tests).
    static size_t PoolSize() { return Pool().set.size(); }

private:
    struct Entry {
        T value;
        size_t hash;
        mutable uint32_t refs;
    };
    // A value being looked up, with its hash worked out once.
    struct Probe {
        const T& value;
        size_t hash;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const Entry& e) const { return e.hash; }
        size_t operator()(const Probe& p) const { return p.hash; }
    };
    struct Eq {
        using is_transparent = void;
        bool operator()(const Entry& a, const Entry& b) const {
            return QoValueSame(a.value, b.value);
        }
        bool operator()(const Probe& a, const Entry& b) const {
            return a.hash == b.hash && QoValueSame(a.value, b.value);
        }
        bool operator()(const Entry& a, const Probe& b) const {
            return a.hash == b.hash && QoValueSame(a.value, b.value);
        }
    };
    // The values set last stay in the pool, held by the ring, even when no feature holds them:
    // a chart sets a few values over and over, often on a feature erased at once (a measured
    // text) before the kept one takes them.
    static constexpr size_t kRecent = 8;
    struct PoolData {
        std::unordered_set<Entry, Hash, Eq> set;
        const Entry* recent[kRecent] = {};  // one reference each
        size_t next = 0;
    };
    // Never destroyed, so that features released during the process's exit find it.
    static PoolData& Pool() {
        static PoolData* p = new PoolData;
        return *p;
    }
    static const T& Default() {
        static const T value{};
        return value;
    }

    void Set(const T& value) {
        if (m_p && QoValueSame(m_p->value, value)) return;
        const Entry* p = Find(value);
        ++p->refs;
        Drop();
        m_p = p;
    }
    static const Entry* Find(const T& value) {
        PoolData& pool = Pool();
        // Newest first: most puts repeat one of the last two values.
        for (size_t i = 1; i <= kRecent; ++i) {
            const Entry* p = pool.recent[(pool.next + kRecent - i) % kRecent];
            if (!p) break;
            if (QoValueSame(p->value, value)) return p;
        }
        const Probe probe{value, QoValueHash(value)};
        auto it = pool.set.find(probe);
        if (it == pool.set.end()) it = pool.set.insert(Entry{value, probe.hash, 0}).first;
        const Entry* p = &*it;
        ++p->refs;
        const Entry*& slot = pool.recent[pool.next];
        pool.next = (pool.next + 1) % kRecent;
        if (slot) Unref(slot);
        slot = p;
        return p;
    }
    static void Unref(const Entry* p) {
        if (--p->refs == 0) Pool().set.erase(Pool().set.find(Probe{p->value, p->hash}));
    }
    void Drop() {
        if (m_p) Unref(m_p);
        m_p = nullptr;
    }

    const Entry* m_p = nullptr;
};
