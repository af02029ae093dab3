#pragma once

#include <functional>
#include <QComboBox>

// A pop-up menu whose rows are made afresh each time it is about to open, and which a mouse
// wheel passing over it does not change unless it has the focus.
class GroupPopup : public QComboBox
{
    Q_OBJECT

public:
    explicit GroupPopup(QWidget *parent = nullptr);

    // Runs before the menu opens; answering true keeps it closed.
    std::function<bool()> onMouseDown;

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
