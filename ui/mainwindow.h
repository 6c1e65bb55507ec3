// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"
#include "puzzle.h"
#include "variantpatterns.h"

#include <QWidget>

#include <array>
#include <cstdint>

class Announcer;
class CellBox;
class FlatButton;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStyle;

// The exercise's only window. It owns its controls and the puzzle, and answers the
// pupil's clicks in the handlers below.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // The controls, by the names and indices of the layout.
    std::array<QPlainTextEdit *, 2> Text1{};
    std::array<QLabel *, 1> Label1{};
    std::array<CellBox *, model::CellCount> Picture1{};
    std::array<FlatButton *, 2> Command1{};
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, model::VariantCount> Option1{};
    QGroupBox *Frame2 = nullptr;
    std::array<FlatButton *, model::PaletteSize> Command2{};

    const model::Puzzle &puzzle() const { return m_puzzle; }

    // Places the window in the middle of its screen's available area.
    void centreOnScreen();

    void Form_Load();
    void Option1_Click(std::int16_t Index);
    void Command1_Click(std::int16_t Index);
    void Command2_Click(std::int16_t Index);
    void Picture1_Click(std::int16_t Index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectHandlers();
    QStyle *frameStyle();
    bool moveFocusAlong(QWidget *from, int key);

    void DrawStartRows();
    void DrawGivenCells();
    void PaintCell(std::int16_t index);
    void ClearUserCells();
    QColor paletteColour(std::int16_t colourIndex) const;
    void drawDot(std::int16_t cell, std::int16_t colourIndex);

    void showMessage(const QString &text);
    void showSelectedColour();
    QString colourNameShownIn(std::int16_t cell) const;
    void describeCell(std::int16_t cell);
    void describeRow(std::int16_t row);

    model::Puzzle m_puzzle;
    QStyle *m_frameStyle = nullptr;
    Announcer *m_announcer = nullptr;
};
