// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "cellbox.h"
#include "flatbutton.h"
#include "layout.h"
#include "twips.h"
#include "windowicon.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <cstring>
#include <stdexcept>

using model::Int16;

namespace {

const QString ColourAllRest = QStringLiteral("Оцветете останалите!");
const QString WrongSequence = QStringLiteral("Жалко! Въведената последователност е грешна.");
const QString RightSequence = QStringLiteral("Браво! Тази последователност е вярна.");

// Spoken and shown as tooltips; by colour index.
const char *const ColourNames[model::PaletteSize] = {"червен", "жълт",  "зелен", "синьозелен",
                                                     "син",    "лилав", "черен"};

constexpr std::int16_t DotPenWidth = 25;
constexpr std::int16_t RestPenWidth = 1;
constexpr float HalvingDivisor = 2.0f;
constexpr double PlacementFactor = 0.9;

QString readText(const char *resource)
{
    QFile file(QString::fromUtf8(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string("cannot read the built-in text ") + resource);
    }
    // The texts keep their CR LF line ends; the text box wants plain line feeds.
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Times New Roman where it is installed, else a metric-compatible serif by name: asking
// for a missing family makes fontconfig sort every font on the system for a stand-in.
QFont windowFont()
{
    const QStringList installed = QFontDatabase::families();
    for (const char *family : {layout::FontFamily, "Liberation Serif", "Tinos"}) {
        if (installed.contains(QString::fromUtf8(family))) {
            return QFont(QString::fromUtf8(family), layout::FontPointSize, QFont::Normal);
        }
    }
    return QFont(QString::fromUtf8(layout::FontFamily), layout::FontPointSize, QFont::Normal);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral(COLOUR_SEQUENCE_SITE " ") +
                   QString::fromUtf8(layout::CaptionTitle));
    setWindowIcon(windowicon::icon());
    setFixedSize(twips::toPixels(layout::ClientWidth), twips::toPixels(layout::ClientHeight));
    setBackground(this, colours::toQColor(layout::WindowBackground, palette()));
    // Application-wide too, so that the text boxes lay out their documents in it from
    // the start rather than in the default font first.
    QApplication::setFont(windowFont());
    setFont(QApplication::font());

    buildControls();
    connectHandlers();
    Text1[0]->setFocus();
    Form_Load();
}

void MainWindow::buildControls()
{
    QWidget *previous = nullptr;
    for (const layout::Control &c : layout::Controls) {
        QWidget *container = c.in == layout::Container::Frame1   ? static_cast<QWidget *>(Frame1)
                             : c.in == layout::Container::Frame2 ? static_cast<QWidget *>(Frame2)
                                                                 : this;
        if (!container) {
            throw std::logic_error(std::string("the layout places ") + c.name +
                                   " in a frame that comes after it");
        }
        const QString caption = QString::fromUtf8(c.caption);
        const QColor background = colours::toQColor(c.background, palette());
        const auto is = [&c](const char *name) { return std::strcmp(c.name, name) == 0; };
        QWidget *widget = nullptr;

        switch (c.kind) {
        case layout::Kind::TextBox: {
            auto *box = new QPlainTextEdit(container);
            box->setReadOnly(true);
            box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            box->setTabChangesFocus(true);
            box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setPlainText(readText(c.caption));
            Text1.at(std::size_t(c.index)) = box;
            widget = box;
            break;
        }
        case layout::Kind::Label: {
            auto *label = new QLabel(caption, container);
            label->setAlignment(Qt::AlignCenter);
            setBackground(label, background);
            Label1.at(std::size_t(c.index)) = label;
            widget = label;
            break;
        }
        case layout::Kind::Cell: {
            auto *cell = new CellBox(c.width, c.height, container);
            setBackground(cell, background);
            Picture1.at(std::size_t(c.index)) = cell;
            widget = cell;
            break;
        }
        case layout::Kind::PushButton: {
            auto *button = new FlatButton(caption, background, container);
            if (is("Command1")) {
                Command1.at(std::size_t(c.index)) = button;
            } else {
                button->setAccessibleName(QString::fromUtf8(ColourNames[c.index]));
                button->setToolTip(button->accessibleName());
                Command2.at(std::size_t(c.index)) = button;
            }
            widget = button;
            break;
        }
        case layout::Kind::Frame: {
            auto *frame = new QGroupBox(caption, container);
            // The classic etched frame with its caption in the top line, untinted inside.
            frame->setStyle(frameStyle());
            setBackground(frame, background);
            (is("Frame1") ? Frame1 : Frame2) = frame;
            widget = frame;
            break;
        }
        case layout::Kind::OptionButton: {
            auto *option = new QRadioButton(caption, container);
            setBackground(option, background);
            Option1.at(std::size_t(c.index)) = option;
            widget = option;
            break;
        }
        }

        widget->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(c.name)).arg(c.index));
        widget->setGeometry(twips::toPixelRect(c.left, c.top, c.width, c.height));
        if (previous) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    Text1[0]->setAccessibleName(QStringLiteral("Съобщение"));
    Text1[1]->setAccessibleName(QStringLiteral("Поговорка"));
    Text1[1]->hide();
}

QStyle *MainWindow::frameStyle()
{
    if (!m_frameStyle) {
        m_frameStyle = QStyleFactory::create(QStringLiteral("Windows"));
        if (!m_frameStyle) {
            throw std::runtime_error("Qt's Windows style is missing");
        }
        m_frameStyle->setParent(this);
    }
    return m_frameStyle;
}

void MainWindow::connectHandlers()
{
    for (Int16 i = 0; i < Int16(Option1.size()); ++i) {
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    for (Int16 i = 0; i < Int16(Command1.size()); ++i) {
        connect(Command1[i], &FlatButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    for (Int16 i = 0; i < Int16(Command2.size()); ++i) {
        connect(Command2[i], &FlatButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    for (Int16 i = 0; i < Int16(Picture1.size()); ++i) {
        connect(Picture1[i], &CellBox::clicked, this, [this, i] { Picture1_Click(i); });
    }
}

void MainWindow::centreOnScreen()
{
    const QRect available = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

// ---- Handlers ----

void MainWindow::Form_Load()
{
    DrawStartRows();
    m_puzzle.ResetEntries();
    showSelectedColour();
}

void MainWindow::Option1_Click(std::int16_t Index)
{
    ClearUserCells();
    showMessage(ColourAllRest);
    m_puzzle.LoadVariant(Index);
    DrawGivenCells();
    m_puzzle.PrepareEntries();
}

void MainWindow::Command1_Click(std::int16_t Index)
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

void MainWindow::Command2_Click(std::int16_t Index)
{
    m_puzzle.SelectColour(Index);
    showSelectedColour();
}

void MainWindow::Picture1_Click(std::int16_t Index)
{
    PaintCell(Index);
    m_puzzle.RecordEntry(Index);
}

// ---- Painting ----

// Always read from the palette button, so that a dot and its button cannot disagree.
QColor MainWindow::paletteColour(std::int16_t colourIndex) const
{
    return Command2.at(std::size_t(colourIndex))->BackColor();
}

void MainWindow::drawDot(std::int16_t index, const QColor &colour)
{
    CellBox *cell = Picture1.at(std::size_t(index));
    const float x = cell->Width() / HalvingDivisor;
    const float y = cell->Height() / HalvingDivisor;
    cell->setDrawWidth(DotPenWidth);
    cell->PSet(float(x * PlacementFactor), float(y * PlacementFactor), colour);
    cell->setDrawWidth(RestPenWidth);
}

void MainWindow::DrawStartRows()
{
    for (Int16 row = 0; row < model::RowCount; ++row) {
        for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
            const Int16 cell = model::cellIndex(row, column);
            drawDot(cell, paletteColour(column));
            Picture1[cell]->setEnabled(false);
        }
    }
    describeCells();
}

void MainWindow::DrawGivenCells()
{
    for (Int16 row = 0; row < model::RowCount; ++row) {
        for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
            const Int16 k = m_puzzle.PatternGrid().at(row, column).number();
            drawDot(model::cellIndex(row, column), paletteColour(k));
        }
    }
    describeCells();
}

// The dot shows the colour that the cell's entry will record, so that what the pupil
// sees is what the check judges.
void MainWindow::PaintCell(std::int16_t index)
{
    drawDot(index, paletteColour(m_puzzle.SelectedColourIndex()));
    describeCell(index);
}

void MainWindow::ClearUserCells()
{
    m_puzzle.ClearUserCells([this](Int16 cell) {
        Picture1.at(std::size_t(cell))->Cls();
        describeCell(cell);
    });
    showSelectedColour();
}

// ---- What the pupil and a screen reader are told ----

void MainWindow::showMessage(const QString &text) { Text1[0]->setPlainText(text); }

void MainWindow::showSelectedColour()
{
    for (std::size_t i = 0; i < Command2.size(); ++i) {
        const bool selected = Int16(i) == m_puzzle.SelectedColourIndex();
        Command2[i]->setSelected(selected);
        Command2[i]->setAccessibleDescription(selected ? QStringLiteral("избран цвят") : QString());
    }
}

void MainWindow::describeCell(std::int16_t index)
{
    CellBox *cell = Picture1.at(std::size_t(index));
    const model::CellPosition at = model::cellPosition(index);
    QString content = QStringLiteral("празен");
    if (const auto drawn = cell->drawnColour()) {
        for (std::size_t i = 0; i < Command2.size(); ++i) {
            if (Command2[i]->BackColor() == *drawn) {
                content = QString::fromUtf8(ColourNames[i]);
            }
        }
    }
    QString name =
        QStringLiteral("Ред %1, кръг %2, %3").arg(at.row + 1).arg(at.column + 1).arg(content);
    if (!model::isOpenColumn(at.column)) {
        name += QStringLiteral(", даден");
    }
    cell->setAccessibleName(name);
}

void MainWindow::describeCells()
{
    for (Int16 i = 0; i < model::CellCount; ++i) {
        describeCell(i);
    }
}
