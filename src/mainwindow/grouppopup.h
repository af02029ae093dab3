#pragma once

#include "mainwindow/popupmenu.h"

#include <functional>

// A pop-up menu whose rows are made afresh each time it is about to open.
class GroupPopup : public PopupMenu
{
    Q_OBJECT

public:
    explicit GroupPopup(QWidget *parent = nullptr);

    // Runs before the menu opens; answering true keeps it closed.
    std::function<bool()> onMouseDown;

    void showPopup() override;
};
