/*
 * Makes a compact widget of two arrow buttons stacked with no margins or spacing. Each button
 * repeats its click while held and passes those clicks on as the widget's up and down signals. The
 * buttons never take focus, so the keyboard stays with the control they sit beside.
 */
#include "mainwindow/updownarrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    // With auto-repeat, a held button emits clicked again and again, so one press can step many
    // times.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QToolButton *upButton = arrowButton(Qt::UpArrow, this);
    QToolButton *downButton = arrowButton(Qt::DownArrow, this);
    column->addWidget(upButton);
    column->addWidget(downButton);
    connect(upButton, &QToolButton::clicked, this, &UpDownArrows::up);
    connect(downButton, &QToolButton::clicked, this, &UpDownArrows::down);
}
