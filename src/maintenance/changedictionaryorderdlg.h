#pragma once

#include <QDialog>
#include <QPointer>

class MainWindow;
class QLabel;
class QPushButton;
class QTreeWidget;

// The modal dialog in which the user drags the dictionaries of a main window's group into a
// new order. OK gives the main window the new order, opens the first dictionary there and
// rewrites the group preference file; Cancel changes nothing. There is at most one.
class ChangeDictionaryOrderDlg : public QDialog
{
    Q_OBJECT

public:
    // The open dialog, or a new one (built and visible).
    static ChangeDictionaryOrderDlg *instance();
    // What "Set dictionary group ..." does in a main window: the dialog, listing the window's
    // group, in front.
    static void openFor(MainWindow &window);

    QPointer<MainWindow> ObjMainWindow;

    QTreeWidget *LB() const { return m_lb; }
    QPushButton *CancelBT() const { return m_cancelBT; }
    QPushButton *OKBT() const { return m_okBT; }
    QLabel *Label1() const { return m_label1; }

    // Lists the group lines of ObjMainWindow, each with its dictionary folder as tag.
    void MakeList();
    // Throws IoError when the group preference file cannot be written; the dialog then stays.
    void OKBT_Action();
    void CancelBT_Action();

private:
    ChangeDictionaryOrderDlg();

    void Layout();
    void CreateControls();

    QTreeWidget *m_lb = nullptr;
    QPushButton *m_cancelBT = nullptr;
    QPushButton *m_okBT = nullptr;
    QLabel *m_label1 = nullptr;
};
