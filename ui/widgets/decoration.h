// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusFrame>

// A widget that only draws on the window, such as the focus ring: not a control, so a
// screen reader must never land on it. Qt's accessibility leaves every QFocusFrame out of
// its parent's children (QAccessibleWidget lists a widget's child widgets but windows,
// menus and focus frames), so a decoration derives from QFocusFrame rather than QWidget:
//
//     class ChosenMark : public Decoration { ... void paintEvent(QPaintEvent *) override; };
//
// It takes no focus and lets the mouse through to what lies under it (QFocusFrame's own
// settings). It paints itself and places itself: QFocusFrame's following of a widget is
// not used, hence setWidget is hidden.
class Decoration : public QFocusFrame
{
    Q_OBJECT

public:
    explicit Decoration(QWidget *parent) : QFocusFrame(parent) {}

private:
    using QFocusFrame::setWidget;
    using QFocusFrame::widget;
};
