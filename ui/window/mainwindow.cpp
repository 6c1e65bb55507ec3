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

namespace {

const QString ColourAllRest = QString::fromUtf8(messages::ColourAllRest);
const QString WrongSequence = QString::fromUtf8(messages::WrongSequence);
const QString RightSequence = QString::fromUtf8(messages::RightSequence);

} // namespace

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
        controls::build(this, m_scale, [this](layout::Array array, Int16 index) {
            switch (array) {
            case layout::Array::Option1:
                Option1_Click(index);
                break;
            case layout::Array::Command1:
                Command1_Click(index);
                break;
            case layout::Array::Command2:
                Command2_Click(index);
                break;
            case layout::Array::Picture1:
                Picture1_Click(index);
                break;
            default:
                break;
            }
        });
    m_messageBox = built.messageBox;
    Picture1 = built.Picture1;
    Command2 = built.Command2;

    new KeyboardMoves(this, Picture1, Command2);
    m_zoom = new WindowZoom(this, m_scale, built.all);
    m_narration = new Narration(this, Picture1, Command2);
    m_focusRing = new FocusRing(this, m_scale);
    connect(m_zoom, &WindowZoom::placed, m_focusRing,
            [this] { m_focusRing->follow(QApplication::focusWidget()); });
    installShortcuts();
    m_messageBox->setFocus();
    Form_Load();
}

void MainWindow::open() { m_zoom->open(); }

// Keys that work wherever the focus is in the window.
void MainWindow::installShortcuts()
{
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        // Qt takes the keypad's digit for the same shortcut.
        auto *choose = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        choose->setAutoRepeat(false);
        connect(choose, &QShortcut::activated, this, [this, i] { Command2_Click(i); });
    }
    auto *symbols = new QShortcut(QKeySequence(Qt::Key_F2), this);
    symbols->setAutoRepeat(false);
    connect(symbols, &QShortcut::activated, this, [this] { setSymbolsShown(!m_symbolsShown); });
}

void MainWindow::setSymbolsShown(bool shown)
{
    m_symbolsShown = shown;
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        Command2[i]->setSymbol(shown ? std::optional(model::paletteEntry(i).symbol) : std::nullopt);
    }
    for (CellBox *cell : Picture1) {
        cell->setSymbolShown(shown);
    }
}

// ---- Handlers ----

void MainWindow::Form_Load()
{
    DrawStartRows();
    m_puzzle.ResetEntries();
    showSelectedColour();
}

void MainWindow::Option1_Click(Int16 Index)
{
    ClearUserCells();
    showMessage(ColourAllRest);
    m_puzzle.LoadVariant(Index);
    DrawGivenCells();
    m_puzzle.PrepareEntries();
}

void MainWindow::Command1_Click(Int16 Index)
{
    if (Index == 0) {
        ClearUserCells();
        showMessage(QString());
    } else {
        const Int16 mismatches = m_puzzle.CountMismatches();
        showMessage(model::verdictOf(mismatches) == model::Verdict::Right ? RightSequence
                                                                          : WrongSequence);
    }
}

void MainWindow::Command2_Click(Int16 Index)
{
    m_puzzle.SelectColour(Index);
    showSelectedColour();
    m_narration->sayChosen(Index);
}

void MainWindow::Picture1_Click(Int16 Index)
{
    PaintCell(Index);
    m_puzzle.RecordEntry(Index);
}

// ---- Painting ----

// A dot takes its colour from the palette button of that colour index.
void MainWindow::drawDot(Int16 cell, Int16 colourIndex)
{
    Picture1.at(std::size_t(cell))
        ->setDot(colourIndex, Command2.at(std::size_t(colourIndex))->face());
    m_narration->describeCell(cell);
}

void MainWindow::DrawStartRows()
{
    for (Int16 row = 0; row < model::RowCount; ++row) {
        for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
            const Int16 cell = model::cellIndex(row, column);
            Picture1[cell]->setEnabled(false);
            drawDot(cell, column);
        }
        for (Int16 column = model::GivenColumnCount; column < model::ColumnCount; ++column) {
            m_narration->describeCell(model::cellIndex(row, column));
        }
        m_narration->describeRow(row);
    }
}

void MainWindow::DrawGivenCells()
{
    for (Int16 row = 0; row < model::RowCount; ++row) {
        for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
            drawDot(model::cellIndex(row, column), m_puzzle.PatternGrid().at(row, column).number());
        }
        m_narration->describeRow(row);
    }
}

// The dot shows the colour that the cell's entry will record, so that what the pupil
// sees is what the check judges.
void MainWindow::PaintCell(Int16 index)
{
    drawDot(index, m_puzzle.SelectedColourIndex());
    m_narration->sayColour(m_puzzle.SelectedColourIndex());
}

void MainWindow::ClearUserCells()
{
    m_puzzle.ClearUserCells();
    for (const Int16 cell : model::OpenCells) {
        Picture1[cell]->clear();
        m_narration->describeCell(cell);
    }
    showSelectedColour();
}

// ---- What the pupil is shown ----

void MainWindow::showMessage(const QString &text)
{
    controls::setBoxText(m_messageBox, text);
    if (!text.isEmpty()) {
        m_narration->say(text);
    }
}

void MainWindow::showSelectedColour()
{
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        const bool selected = i == m_puzzle.SelectedColourIndex();
        Command2[std::size_t(i)]->setSelected(selected);
        m_narration->describeSwatch(i, selected);
    }
}
