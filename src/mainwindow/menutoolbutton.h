#pragma once

#include <QToolButton>

class QMenu;

// A button with a pop-up menu of rows, which opens on the button's right. aboutToOpen comes
// before the menu shows, so that its rows can be filled then; rowChosen carries the chosen
// row; closing the menu without a choice raises nothing.
class MenuToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuToolButton(QWidget *parent = nullptr);

    void addRow(const QString &text);
    void addSeparator();
    void deleteAllRows();
    int rowCount() const;
    QString rowText(int row) const;
    // The row chosen last, -1 until one is.
    int MenuValue() const { return m_menuValue; }
    QMenu *rowMenu() const { return m_menu; }

signals:
    void aboutToOpen();
    void rowChosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *m_menu;
    int m_menuValue = -1;
};
