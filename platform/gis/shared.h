// GIS stand-in: a value kept once for every feature that holds an equal one. A chart has
// hundreds of thousands of features but few distinct names, fonts, line styles and texts,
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
inline size_t QoValueHash(std::string_view s) { return std::hash<std::string_view>{}(s); }
inline bool QoValueSame(std::string_view a, std::string_view b) { return a == b; }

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
        mutable uint32_t refs;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const Entry& e) const { return QoValueHash(e.value); }
        size_t operator()(const T& v) const { return QoValueHash(v); }
    };
    struct Eq {
        using is_transparent = void;
        bool operator()(const Entry& a, const Entry& b) const {
            return QoValueSame(a.value, b.value);
        }
        bool operator()(const T& a, const Entry& b) const { return QoValueSame(a, b.value); }
        bool operator()(const Entry& a, const T& b) const { return QoValueSame(a.value, b); }
    };
    struct PoolData {
        std::unordered_set<Entry, Hash, Eq> set;
        const Entry* pLast = nullptr;  // most values are set many times in a row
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
        PoolData& pool = Pool();
        const Entry* p = pool.pLast;
        if (!p || !QoValueSame(p->value, value)) {
            auto it = pool.set.find(value);
            if (it == pool.set.end()) it = pool.set.insert(Entry{value, 0}).first;
            p = &*it;
            pool.pLast = p;
        }
        ++p->refs;
        Drop();
        m_p = p;
    }
    void Drop() {
        if (!m_p) return;
        if (--m_p->refs == 0) {
            PoolData& pool = Pool();
            if (pool.pLast == m_p) pool.pLast = nullptr;
            pool.set.erase(pool.set.find(m_p->value));
        }
        m_p = nullptr;
    }

    const Entry* m_p = nullptr;
};
