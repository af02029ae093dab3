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
// Lets the event loop run until the window's search has ended and its list is shown; false
// when it has not within the bound (a search that hangs).
[[nodiscard]] bool searchEnds(MainWindow &window);

} // namespace WindowDriving
