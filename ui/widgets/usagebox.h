// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;

// The usage (--help) in a box, for a program started with no console to write it to (from a
// shortcut on Windows): laid out as a console shows it, each line whole, in a fixed-pitch
// font, so that the options' descriptions stand in one column. The text can be selected and
// copied.
class UsageBox : public QDialog
{
    Q_OBJECT

public:
    explicit UsageBox(const QString &text, QWidget *parent = nullptr);

    const QLabel *textLabel() const { return label; }

private:
    QLabel *label;
};
