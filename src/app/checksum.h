#pragma once
// A fingerprint of everything a frame of stage play can change: every field of
// the attempt record (hero, camera, stage status, tile map, every object table,
// shots, fragments, sparkles) and the middle flag. Two runs that agree on it
// frame for frame played the same game.
//
// Each field is hashed under its name and the name of the record holding it,
// and the field hashes are summed: the order of a record's fields and the
// padding between them never move it, only a value does.
#include <cstddef>
#include <cstdint>
#include <type_traits>

uint64_t stateChecksum();

class FieldSum {
public:
    // A value of plain numbers: one field, or an array of them hashed whole.
    template <class T>
    std::enable_if_t<std::is_arithmetic_v<std::remove_all_extents_t<T>>> field(const char* name, const T& value) {
        add(name, &value, sizeof value);
    }
    // A record inside this one: its fields go under its name (and index).
    template <class R>
    std::enable_if_t<std::is_class_v<R>> field(const char* name, const R& record) {
        FieldSum inner(*this, name, -1);
        fieldsOf(inner, record);
    }
    template <class R, size_t N>
    std::enable_if_t<std::is_class_v<R>> field(const char* name, const R (&records)[N]) {
        for (size_t i = 0; i < N; i++) {
            FieldSum inner(*this, name, int(i));
            fieldsOf(inner, records[i]);
        }
    }
    template <class R, size_t M, size_t N>
    std::enable_if_t<std::is_class_v<R>> field(const char* name, const R (&records)[M][N]) {
        for (size_t i = 0; i < M; i++)
            for (size_t j = 0; j < N; j++) {
                FieldSum inner(*this, name, int(i * N + j));
                fieldsOf(inner, records[i][j]);
            }
    }

    FieldSum() = default;
    uint64_t sum() const { return *total; }

private:
    FieldSum(FieldSum& outer, const char* name, int index);
    void add(const char* name, const void* bytes, size_t size);

    uint64_t own = 0;
    uint64_t path = 14695981039346656037ull;  // the hash of the record's name and index
    uint64_t* total = &own;
};
