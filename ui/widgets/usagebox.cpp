// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/usagebox.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

// Shows the text, trimmed at both ends, over an OK button that accepts the dialog.
UsageBox::UsageBox(const QString &text, QWidget *parent)
    : QDialog(parent), label(new QLabel(text.trimmed()))
{
    setWindowTitle(QStringLiteral("Оцветяване на логическа редица"));
    // Plain, so that angle brackets in the text are not taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // Adding the label gives it the dialog as its parent, which then owns it.
    layout->addWidget(label);
    layout->addWidget(buttons);
    // Keeps the dialog at its contents' size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
