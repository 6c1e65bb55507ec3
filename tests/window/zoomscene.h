// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the zoom tests look at, played the same way in the zoomed window and in the window
// on a screen scaled by QT_SCALE_FACTOR: the task's text at the start, or a game under
// way: a variant chosen, two cells coloured, a colour chosen. Either way the focus ring
// lies round a palette button.

#include "layout.h"
#include "pupil.h"
#include "widgets/focusring.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextStream>

namespace zoomscene {

enum class Scene { Start, Playing };

[[nodiscard]] inline bool play(Pupil &pupil, Scene scene)
{
    if (scene == Scene::Playing) {
        pupil.chooseVariant(1);
        pupil.pressPalette(5);
        pupil.clickCell(4);
        pupil.pressPalette(2);
        pupil.clickCell(11);
        if (!pupil.variant(1)->isChecked() || !pupil.cell(11)->colourIndex()) {
            return false;
        }
    }
    // Off the message box, whose text cursor blinks.
    return pupil.focus(pupil.paletteButton(3));
}

inline QWidget *controlOf(const QWidget &window, const layout::Control &c)
{
    return window.findChild<QWidget *>(QString::fromStdString(layout::nameOf(c)));
}

// Where everything lies, one line each, in the screen's pixels (the window's pixels times
// `scale`, mapped as Qt maps a widget's region onto a scaled screen): every control in the
// layout's order and the focus ring, the message box's text area and scroll bar, where its
// text begins and the height of a line; then
// where each line of the message box's text begins, so that a text wrapped otherwise shows.
inline QString describe(const MainWindow &window, qreal scale)
{
    QString text;
    QTextStream out(&text);
    const auto place = [&](const char *kind, const QWidget *w, const QString &name) {
        const QRect r = QTransform::fromScale(scale, scale)
                            .map(QRegion(QRect(w->mapTo(&window, QPoint()), w->size())))
                            .boundingRect();
        out << kind << ' ' << name << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' '
            << r.height() << '\n';
    };
    for (const layout::Control &c : layout::Controls) {
        const QWidget *w = controlOf(window, c);
        place("control", w, w->objectName());
    }
    place("control", window.findChild<FocusRing *>(), QStringLiteral("focus-ring"));
    auto *box = window.findChild<QPlainTextEdit *>(QStringLiteral("messageBox"));
    place("part", box->viewport(), QStringLiteral("text"));
    place("part", box->verticalScrollBar(), QStringLiteral("scroll-bar"));
    // Where the text begins, and its size: its first line's height.
    const QTextBlock first = box->document()->begin();
    box->document()->documentLayout()->blockBoundingRect(first);
    const QPointF start =
        QPointF(box->viewport()->mapTo(&window, box->cursorRect(QTextCursor(first)).topLeft())) *
        scale;
    out << "part text-start " << qRound(start.x()) << ' ' << qRound(start.y()) << '\n';
    out << "part line-height " << qRound(first.layout()->lineAt(0).height() * scale) << '\n';
    out << "lines begin at";
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        // The text box lays out only what it has shown; this lays out the rest.
        box->document()->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            out << ' ' << block.position() + block.layout()->lineAt(i).textStart();
        }
    }
    out << '\n';
    return text;
}

} // namespace zoomscene
