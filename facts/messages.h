// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise.h"

// What the exercise says, shown and spoken, in UTF-8: the desktop (ui/) and the page
// (web/) both take their words from here. %1, %2, %3 stand for what is filled in, in order.
namespace messages {

// In the message box.
constexpr const char *ColourAllRest = "Оцветете останалите!";
constexpr const char *WrongSequence = "Жалко! Въведената последователност е грешна.";
constexpr const char *RightSequence = "Браво! Тази последователност е вярна.";

// Spoken after a colour's name when it is chosen, and in the chosen button's description.
constexpr const char *ChosenColour = "избран цвят";
// The digit that chooses a palette colour wherever the focus is: 1 for the leftmost.
constexpr const char *KeyOf = "клавиш %1";
// A cell's name: its row, its place in the row, and what it shows.
constexpr const char *CellName = "Ред %1, кръг %2, %3";
constexpr const char *EmptyCell = "празен";
// Added to a given cell's name.
constexpr const char *GivenCell = "даден";
// Between the parts of a name, a description or an announcement.
constexpr const char *Separator = ", ";

// What the message box shows after an action: nullptr where it keeps what it showed.
constexpr const char *textOf(model::Message message)
{
    switch (message) {
    case model::Message::Unchanged:
        break;
    case model::Message::Empty:
        return "";
    case model::Message::ColourAllRest:
        return ColourAllRest;
    case model::Message::RightSequence:
        return RightSequence;
    case model::Message::WrongSequence:
        return WrongSequence;
    }
    return nullptr;
}

// The two text boxes' names.
constexpr const char *MessageBoxName = "Съобщение";
constexpr const char *SayingName = "Поговорка";

} // namespace messages
