// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/narration.h"

#include "geometry.h"
#include "messages.h"
#include "widgets/cellbox.h"
#include "widgets/flatbutton.h"
#include "window/announcer.h"

#include <QStringList>

using model::Int16;

namespace {

// Converted from UTF-8 once and shared by the spoken messages and the accessible names and
// descriptions, so that their parts are joined alike.
const QString Separator = QString::fromUtf8(messages::Separator);
const QString ChosenColour = QString::fromUtf8(messages::ChosenColour);

} // namespace

// The window becomes the QObject parent and so deletes this object. The arrays are copied, but
// they hold bare pointers: the cells and swatches must exist before this runs and stay alive while
// it is used.
Narration::Narration(QWidget *window, const std::array<CellBox *, model::CellCount> &cells,
                     const std::array<FlatButton *, model::PaletteSize> &swatches)
    : QObject(window), m_cells(cells), m_swatches(swatches), m_announcer(new Announcer(window))
{}

QString Narration::colourName(Int16 colourIndex)
{
    return QString::fromUtf8(model::paletteEntry(colourIndex).name);
}

QString Narration::keyOf(Int16 colourIndex)
{
    // Palette indices count from 0 and the keys from 1, so index 2 gives key 3.
    return QString::fromUtf8(messages::KeyOf).arg(colourIndex + 1);
}

void Narration::say(const QString &message) { m_announcer->say(message); }

void Narration::sayColour(Int16 colourIndex) { say(colourName(colourIndex)); }

void Narration::sayChosen(Int16 colourIndex)
{
    say(colourName(colourIndex) + Separator + ChosenColour);
}

QString Narration::colourNameShownIn(Int16 cell) const
{
    // A negative index turns into a huge size_t, so at() throws for it as for one past the end.
    const std::optional<Int16> shown = m_cells.at(std::size_t(cell))->colourIndex();
    return shown ? colourName(*shown) : QString::fromUtf8(messages::EmptyCell);
}

void Narration::describeCell(Int16 cell)
{
    const model::CellPosition at = model::cellPosition(cell);
    // Each arg() fills the lowest-numbered marker left, so the order row, column, colour matters.
    // Row 0, column 2 is told as 1 and 3.
    QString name = QString::fromUtf8(messages::CellName)
                       .arg(at.row + 1)
                       .arg(at.column + 1)
                       .arg(colourNameShownIn(cell));
    if (!model::isOpenColumn(at.column)) {
        name += Separator + QString::fromUtf8(messages::GivenCell);
    }
    CellBox *box = m_cells.at(std::size_t(cell));
    if (box->accessibleName() != name) {
        box->setAccessibleName(name);
    }
}

// The given cells take no focus, so a screen reader could not otherwise reach them.
void Narration::describeRow(Int16 row)
{
    // Built from what the cells show now, so call this after the row's given cells are drawn. An
    // empty one still adds its own words, which keeps the places countable.
    QStringList given;
    for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
        given << colourNameShownIn(model::cellIndex(row, column));
    }
    const QString description = given.join(Separator);
    for (Int16 column = model::GivenColumnCount; column < model::ColumnCount; ++column) {
        CellBox *cell = m_cells.at(std::size_t(model::cellIndex(row, column)));
        if (cell->accessibleDescription() != description) {
            cell->setAccessibleDescription(description);
        }
    }
}

void Narration::describeSwatch(Int16 colourIndex, bool chosen)
{
    const QString key = keyOf(colourIndex);
    // Only this button changes: when the choice moves, the old swatch needs a call with false and
    // the new one with true.
    const QString description = chosen ? ChosenColour + Separator + key : key;
    FlatButton *button = m_swatches.at(std::size_t(colourIndex));
    if (button->accessibleDescription() != description) {
        button->setAccessibleDescription(description);
    }
}
