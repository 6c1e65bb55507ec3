// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the exercise should do, written down on its own: the randomised session runs the
// real window and this side by side and compares them. Nothing here uses the program's
// model or window code.

#include <QColor>
#include <QString>

#include <array>
#include <utility>

namespace reference {

constexpr int Rows = 3;
constexpr int Columns = 6;
constexpr int Cells = Rows * Columns;
constexpr int GivenColumns = 4;
constexpr int Colours = 7;
constexpr int Variants = 5;
constexpr int None = -1; // no colour in a cell, no variant chosen yet

inline QColor colour(int index)
{
    static const std::array<QColor, Colours> table = {
        QColor(192, 0, 0), QColor(192, 192, 0), QColor(0, 192, 0), QColor(0, 192, 192),
        QColor(0, 0, 192), QColor(192, 0, 192), QColor(0, 0, 0),
    };
    return table.at(std::size_t(index));
}

// [variant][row][column]; columns 4 and 5 are the continuation the pupil should colour.
// The tests' own copy, which the page's tests read too.
constexpr int Patterns[Variants][Rows][Columns] = {
#include "oracle/variants.txt"
};

constexpr int rowOf(int cell) { return cell / Columns; }
constexpr int columnOf(int cell) { return cell % Columns; }
constexpr bool isOpen(int cell) { return columnOf(cell) >= GivenColumns; }

// What a screen reader calls each palette colour.
inline QString colourName(int index)
{
    static const std::array<const char *, Colours> names = {
        "червен", "жълт", "зелен", "синьозелен", "син", "лилав", "черен"};
    return QString::fromUtf8(names.at(std::size_t(index)));
}

inline const QString ColourTheRest = QStringLiteral("Оцветете останалите!");
inline const QString Right = QStringLiteral("Браво! Тази последователност е вярна.");
inline const QString Wrong = QStringLiteral("Жалко! Въведената последователност е грешна.");

// One exercise as the pupil sees it: what each cell shows, the selected colour, the
// chosen variant and the message; plus what the check will judge for each open cell.
class Exercise
{
public:
    explicit Exercise(QString taskStatement) : m_message(std::move(taskStatement))
    {
        for (int cell = 0; cell < Cells; ++cell) {
            m_shown[cell] = isOpen(cell) ? None : columnOf(cell);
        }
        m_entry.fill(None);
    }

    const QString &message() const { return m_message; }
    int selectedColour() const { return m_selected; }
    int variant() const { return m_variant; }
    // The colour index whose dot cell shows, or None for the bare background.
    int shown(int cell) const { return m_shown.at(std::size_t(cell)); }

    void chooseVariant(int variant)
    {
        eraseOpenCells();
        m_message = ColourTheRest;
        m_variant = variant;
        for (int cell = 0; cell < Cells; ++cell) {
            if (!isOpen(cell)) {
                m_shown[cell] = Patterns[variant][rowOf(cell)][columnOf(cell)];
            }
        }
    }

    void pressPalette(int colourIndex) { m_selected = colourIndex; }

    void clickCell(int cell)
    {
        if (!isOpen(cell)) {
            return;
        }
        m_shown[cell] = m_selected;
        m_entry[cell] = m_selected;
    }

    void pressClear()
    {
        eraseOpenCells();
        m_message.clear();
    }

    void pressCheck() { m_message = isRight() ? Right : Wrong; }

    // Whether a check now would praise the pupil.
    bool isRight() const
    {
        if (m_variant == None) {
            return false;
        }
        for (int cell = 0; cell < Cells; ++cell) {
            if (isOpen(cell) && m_entry[cell] != Patterns[m_variant][rowOf(cell)][columnOf(cell)]) {
                return false;
            }
        }
        return true;
    }

    // The colour that belongs in an open cell: the chosen variant's, or the first
    // variant's before any is chosen.
    int continuation(int cell) const
    {
        return Patterns[m_variant == None ? 0 : m_variant][rowOf(cell)][columnOf(cell)];
    }

private:
    void eraseOpenCells()
    {
        for (int cell = 0; cell < Cells; ++cell) {
            if (isOpen(cell)) {
                m_shown[cell] = None;
                m_entry[cell] = None;
            }
        }
        m_selected = 0;
    }

    QString m_message;
    int m_selected = 0;
    int m_variant = None;
    std::array<int, Cells> m_shown{};
    std::array<int, Cells> m_entry{};
};

} // namespace reference
