// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "range.h"

#include <optional>

namespace model {

// A grid cell: empty, or a 16-bit number. An empty cell compares as the number 0.
class CellValue
{
public:
    CellValue() = default;
    CellValue(Int16 number) : m_number(number) {} // NOLINT(google-explicit-constructor)

    // The number, or 0 for an empty cell.
    Int16 number() const { return m_number.value_or(0); }

    friend bool operator==(const CellValue &a, const CellValue &b)
    {
        return a.number() == b.number();
    }
    friend bool operator!=(const CellValue &a, const CellValue &b) { return !(a == b); }

private:
    std::optional<Int16> m_number;
};

} // namespace model
