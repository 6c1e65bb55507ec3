// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls.h"

#include "messages.h"
#include "widgets/cellbox.h"
#include "widgets/colours.h"
#include "widgets/flatbutton.h"
#include "widgets/framebox.h"
#include "window/narration.h"
#include "zoom/twips.h"
#include "zoom/zoomstyle.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextLayout>

#include <stdexcept>

using model::Int16;

namespace controls {

namespace {

QString readText(const char *resource)
{
    QFile file(QString::fromUtf8(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string("cannot read the built-in text ") + resource);
    }
    // The texts keep their CR LF line ends; the text box wants plain line feeds.
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The frames' style: the classic etched frame with its caption in the top line, untinted
// inside, at the zoom.
QStyle *frameStyle(QWidget *window, const zoom::Scale &scale)
{
    QStyle *windows = QStyleFactory::create(QStringLiteral("Windows"));
    if (!windows) {
        throw std::runtime_error("Qt's Windows style is missing");
    }
    auto *style = new ZoomStyle(scale, windows);
    style->setParent(window);
    return style;
}

QPlainTextEdit *textBox(const layout::Control &c, QWidget *container)
{
    auto *box = new QPlainTextEdit(container);
    box->setReadOnly(true);
    // Nothing in a read-only box can be undone; with its undo stack on, each zoom's new
    // document margin would be kept there, a little more memory at each step.
    box->setUndoRedoEnabled(false);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBoxText(box, readText(c.caption));
    if (c.role == layout::Role::MessageBox) {
        box->setAccessibleName(QString::fromUtf8(messages::MessageBoxName));
    } else {
        // A saying that nothing shows.
        box->setAccessibleName(QString::fromUtf8(messages::SayingName));
        box->hide();
    }
    return box;
}

} // namespace

Controls build(QWidget *window, const zoom::Scale &scale, const OnClick &onClick)
{
    Controls built;
    QStyle *frames = nullptr;
    QWidget *variantsFrame = nullptr;
    QWidget *paletteFrame = nullptr;
    std::array<QWidget *, layout::Controls.size()> byTabIndex{};
    for (const layout::Control &c : layout::Controls) {
        // The layout lists every frame before what it holds.
        QWidget *container = window;
        if (c.in != layout::Container::Window) {
            container = c.in == layout::Container::VariantsFrame ? variantsFrame : paletteFrame;
        }
        const QString caption = QString::fromUtf8(c.caption);
        const QColor background = colours::toQColor(c.background, window->palette());
        const auto index = Int16(c.index);
        // Every clickable control reports its role and index.
        const auto reportClicks = [&onClick, role = c.role, index](QAbstractButton *button) {
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [onClick, role, index] { onClick(role, index); });
        };
        QWidget *widget = nullptr;

        switch (c.role) {
        case layout::Role::MessageBox:
            built.messageBox = textBox(c, container);
            widget = built.messageBox;
            break;
        case layout::Role::SayingBox:
            widget = textBox(c, container);
            break;
        case layout::Role::Title: {
            auto *label = new QLabel(caption, container);
            label->setAlignment(Qt::AlignCenter);
            setBackground(label, background);
            widget = label;
            break;
        }
        case layout::Role::Cell: {
            auto *cell = new CellBox(scale, container);
            setBackground(cell, background);
            reportClicks(cell);
            built.cells.at(std::size_t(c.index)) = cell;
            widget = cell;
            break;
        }
        case layout::Role::ClearButton:
        case layout::Role::CheckButton: {
            auto *button = new FlatButton(caption, background, scale, container);
            reportClicks(button);
            widget = button;
            break;
        }
        case layout::Role::PaletteButton: {
            auto *button = new FlatButton(caption, background, scale, container);
            const QString name = Narration::colourName(index);
            const QString key = Narration::keyOf(index);
            button->setAccessibleName(name);
            button->setToolTip(name + QString::fromUtf8(messages::Separator) + key);
            button->setAccessibleDescription(key);
            reportClicks(button);
            built.paletteButtons.at(std::size_t(c.index)) = button;
            widget = button;
            break;
        }
        case layout::Role::VariantsFrame:
        case layout::Role::PaletteFrame: {
            auto *frame = new FrameBox(caption, scale, container);
            if (!frames) {
                frames = frameStyle(window, scale);
            }
            frame->setStyle(frames);
            setBackground(frame, background);
            (c.role == layout::Role::VariantsFrame ? variantsFrame : paletteFrame) = frame;
            widget = frame;
            break;
        }
        case layout::Role::Variant: {
            auto *option = new QRadioButton(caption, container);
            setBackground(option, background);
            reportClicks(option);
            widget = option;
            break;
        }
        }

        widget->setObjectName(QString::fromStdString(layout::nameOf(c)));
        widget->setGeometry(twips::toPixelRect(c.left, c.top, c.width, c.height));
        byTabIndex.at(std::size_t(c.tabIndex)) = widget;
        built.all.at(std::size_t(&c - layout::Controls.data())) = widget;
    }
    for (std::size_t i = 1; i < byTabIndex.size(); ++i) {
        QWidget::setTabOrder(byTabIndex[i - 1], byTabIndex[i]);
    }
    return built;
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QSize windowSize()
{
    return {twips::toPixels(layout::ClientWidth), twips::toPixels(layout::ClientHeight)};
}

// Asking for a missing family makes fontconfig sort every font on the system for a stand-in.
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

// A text box's lines are shaped (each character's glyph and advance found) as they are laid
// out. Qt throws that away after the layout and shapes the lines it draws again at every
// paint: in full screen on a large screen, where each glyph's advance is loaded anew for
// that, 12 M instructions of a start-up. Each block keeps its shaping here, for as long as
// its text and font stay.
void setBoxText(QPlainTextEdit *box, const QString &text)
{
    box->setPlainText(text);
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
    }
}

} // namespace controls
