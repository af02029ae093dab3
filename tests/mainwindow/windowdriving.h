#pragma once

#include <QString>
#include <QStringList>

class MainWindow;
class QComboBox;
class QWidget;
class SegmentedControl;

// Steps a user takes in a main window, for the tests.
namespace WindowDriving {

void showAndWait(QWidget &window);
// Opens the group pop-up (which lists the groups afresh) and chooses the group of that name.
void chooseGroup(MainWindow &window, const QString &group);
QStringList rowTexts(const QComboBox &popup);
// A click on a segment, counted from 0.
void clickSegment(SegmentedControl &control, int segment);
// Lets the event loop run until the window's search or first opening has ended and what
// follows it is shown; false when it has not within the bound (work that hangs).
[[nodiscard]] bool workEnds(MainWindow &window);

} // namespace WindowDriving
