#pragma once

// What every fuzz target shares: a reader that takes its choices (sizes, split points, flags) from
// the front of the input, and a check that stops the run loudly whatever the build type (assert()
// is gone under NDEBUG, and a property that fails must be a finding in every build).

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace velt::fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t left() const { return m_size - m_pos; }

    // One byte; 0 once the input is used up.
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t word() {
        const uint16_t high = byte();
        return static_cast<uint16_t>((high << 8) | byte());
    }
    uint32_t longWord() {
        const uint32_t high = word();
        return (high << 16) | word();
    }
    bool flag() { return (byte() & 1) != 0; }

    // Up to `count` bytes as a copy that owns exactly them.
    QByteArray bytes(size_t count) {
        if (count > left())
            count = left();
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(count));
        m_pos += count;
        return out;
    }

    // The rest of the input without a copy: no terminating zero behind it, so a read one past the
    // end is a read past libFuzzer's buffer, which the address sanitizer reports.
    QByteArray restRaw() {
        const QByteArray out =
            QByteArray::fromRawData(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(left()));
        m_pos = m_size;
        return out;
    }

    // The bytes up to the next `separator` (dropped) or the end.
    QByteArray until(uint8_t separator) {
        const size_t start = m_pos;
        while (m_pos < m_size && m_data[m_pos] != separator)
            ++m_pos;
        QByteArray out(reinterpret_cast<const char*>(m_data + start), static_cast<qsizetype>(m_pos - start));
        if (m_pos < m_size)
            ++m_pos;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace velt::fuzz
