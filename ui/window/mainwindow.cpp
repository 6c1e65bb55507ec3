// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/mainwindow.h"

#include "layout.h"
#include "messages.h"
#include "widgets/cellbox.h"
#include "widgets/colours.h"
#include "widgets/flatbutton.h"
#include "widgets/focusring.h"
#include "window/announcer.h"
#include "window/controls.h"
#include "window/keyboardmoves.h"
#include "window/lightscheme.h"
#include "window/narration.h"
#include "window/windowicon.h"
#include "window/windowzoom.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QShortcut>

using model::Int16;

QString MainWindow::caption(const QString &site)
{
    const QString title = QString::fromUtf8(layout::CaptionTitle);
    return site.isEmpty() ? title : site + QLatin1Char(' ') + title;
}

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption(QStringLiteral(COLOUR_SEQUENCE_SITE)));
    setWindowIcon(windowicon::icon());
    setFixedSize(controls::windowSize());
    // Set before any control exists, so that every control takes it.
    setPalette(lightscheme::palette());
    controls::setBackground(this, colours::toQColor(layout::WindowBackground, palette()));
    // Application-wide too, so that the text boxes lay out their documents in it from
    // the start rather than in the default font first.
    QApplication::setFont(controls::windowFont());
    setFont(QApplication::font());

    installAccessibleRoles();
    const controls::Controls built =
        controls::build(this, m_scale, [this](layout::Role role, Int16 index) {
            switch (role) {
            case layout::Role::Variant:
                variantClicked(index);
                break;
            case layout::Role::ClearButton:
                clearClicked();
                break;
            case layout::Role::CheckButton:
                checkClicked();
                break;
            case layout::Role::PaletteButton:
                paletteButtonClicked(index);
                break;
            case layout::Role::Cell:
                cellClicked(index);
                break;
            default:
                break;
            }
        });
    m_messageBox = built.messageBox;
    m_cells = built.cells;
    m_paletteButtons = built.paletteButtons;

    new KeyboardMoves(this, m_cells, m_paletteButtons);
    m_zoom = new WindowZoom(this, m_scale, built.all);
    m_narration = new Narration(this, m_cells, m_paletteButtons);
    m_focusRing = new FocusRing(this, m_scale);
    connect(m_zoom, &WindowZoom::placed, m_focusRing,
            [this] { m_focusRing->follow(QApplication::focusWidget()); });
    installShortcuts();
    m_messageBox->setFocus();
    load();
}

void MainWindow::open() { m_zoom->open(); }

// Keys that work wherever the focus is in the window.
void MainWindow::installShortcuts()
{
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        // Qt takes the keypad's digit for the same shortcut.
        auto *choose = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        choose->setAutoRepeat(false);
        connect(choose, &QShortcut::activated, this, [this, i] { paletteButtonClicked(i); });
    }
    auto *symbols = new QShortcut(QKeySequence(Qt::Key_F2), this);
    symbols->setAutoRepeat(false);
    connect(symbols, &QShortcut::activated, this, [this] { setSymbolsShown(!m_symbolsShown); });
}

void MainWindow::setSymbolsShown(bool shown)
{
    m_symbolsShown = shown;
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        m_paletteButtons[i]->setSymbol(shown ? std::optional(model::paletteEntry(i).symbol)
                                             : std::nullopt);
    }
    for (CellBox *cell : m_cells) {
        cell->setSymbolShown(shown);
    }
}

// ---- Handlers ----

// The start rows' given cells take no clicks.
void MainWindow::load()
{
    for (Int16 cell = 0; cell < model::CellCount; ++cell) {
        if (!model::isOpenCell(cell)) {
            m_cells[cell]->setEnabled(false);
        }
    }
    present(m_exercise.start());
}

void MainWindow::variantClicked(Int16 variant) { present(m_exercise.chooseVariant(variant)); }

void MainWindow::clearClicked() { present(m_exercise.clear()); }

void MainWindow::checkClicked() { present(m_exercise.check()); }

void MainWindow::paletteButtonClicked(Int16 colourIndex)
{
    present(m_exercise.chooseColour(colourIndex));
    m_narration->sayChosen(colourIndex);
}

// The dot shows the colour that the cell's entry records, so that what the pupil sees is
// what the check judges.
void MainWindow::cellClicked(Int16 cell)
{
    const model::Shown shown = m_exercise.colourCell(cell);
    present(shown);
    m_narration->sayColour(shown.drawn[0].colourIndex);
}

// ---- What the pupil is shown ----

void MainWindow::present(const model::Shown &shown)
{
    if (shown.openCellsEmptied) {
        for (const Int16 cell : model::OpenCells) {
            m_cells[cell]->clear();
            m_narration->describeCell(cell);
        }
    }
    if (shown.selectionChanged) {
        showSelectedColour();
    }
    if (const char *text = messages::textOf(shown.message)) {
        showMessage(QString::fromUtf8(text));
    }
    // A row's open cells tell what its given cells show, once the row is drawn.
    for (int i = 0; i < shown.drawnCount; ++i) {
        const model::CellShown &drawn = shown.drawn.at(std::size_t(i));
        drawDot(drawn.cell, drawn.colourIndex);
        const bool rowEnds = i + 1 == shown.drawnCount ||
                             shown.drawn.at(std::size_t(i + 1)).cell / model::ColumnCount !=
                                 drawn.cell / model::ColumnCount;
        if (rowEnds && !model::isOpenCell(drawn.cell)) {
            m_narration->describeRow(drawn.cell / model::ColumnCount);
        }
    }
}

// A dot takes its colour from the palette button of that colour index.
void MainWindow::drawDot(Int16 cell, Int16 colourIndex)
{
    m_cells.at(std::size_t(cell))
        ->setDot(colourIndex, m_paletteButtons.at(std::size_t(colourIndex))->face());
    m_narration->describeCell(cell);
}

void MainWindow::showMessage(const QString &text)
{
    controls::setBoxText(m_messageBox, text);
    // An empty text, as when clearing, empties the box without anything being spoken.
    if (!text.isEmpty()) {
        m_narration->say(text);
    }
}

void MainWindow::showSelectedColour()
{
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        const bool selected = i == m_exercise.puzzle().SelectedColourIndex();
        m_paletteButtons[std::size_t(i)]->setSelected(selected);
        m_narration->describeSwatch(i, selected);
    }
}
