#pragma once

#include "maintenance/dictionaryexport.h"
#include "platform/fsitem.h"

#include <optional>
#include <QDialog>
#include <QPointer>
#include <QStringList>

class EdgeLocks;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;

// The modal dialog that copies chosen dictionaries of every group into a folder the user
// picks. It lists each dictionary once, ticked ones are copied one after the other on a
// worker thread while the bar counts them, and a summary names those that did not arrive.
// There is at most one.
class ExpDicDlg : public QDialog
{
    Q_OBJECT

public:
    // The open dialog, or a new one listing the dictionaries of the groups in groupFolder.
    static ExpDicDlg *instance(const FsItem &groupFolder);
    // What "Export dictionaries ..." does: the dialog, in front.
    static void open(const FsItem &groupFolder);
    ~ExpDicDlg() override;

    QTreeWidget *MainLB() const { return m_mainLB; }
    QPushButton *CheckBV() const { return m_checkBV; }
    QPushButton *CancelBT() const { return m_cancelBT; }
    QPushButton *OKBT() const { return m_okBT; }
    QLabel *ST() const { return m_st; }
    QProgressBar *PB() const { return m_pb; }

    void Event_Open();
    void CheckBV_Open();
    void CheckBV_Action(qint64 index);
    void CancelBT_Action();
    void OKBT_Action();
    bool isExporting() const { return m_export.has_value(); }

signals:
    // An export has run to its end (the dialog closes next).
    void exportFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    explicit ExpDicDlg(const FsItem &groupFolder);

    void Layout();
    void CreateControls();
    QList<FsItem> tickedDictionaries() const;
    FsItem rowFolder(int row) const;
    bool isTicked(int row) const;
    void startExport(const FsItem &destination);
    void exportNextRow();
    void startCopy(const FsItem &source, bool replaceExisting);
    void copyDone(const FsItem &source, DictionaryExport::Outcome outcome);
    void finishExport();
    void disableControls();

    FsItem m_groupFolder;
    QTreeWidget *m_mainLB = nullptr;
    QPushButton *m_checkBV = nullptr;
    QPushButton *m_cancelBT = nullptr;
    QPushButton *m_okBT = nullptr;
    QLabel *m_st = nullptr;
    QProgressBar *m_pb = nullptr;
    EdgeLocks *m_edgeLocks = nullptr;

    // The export under way.
    struct Run
    {
        DictionaryExport rules;
        FsItem destination;
        int nextRow = 0;
        QStringList notArrived;
    };
    std::optional<Run> m_export;
    QPointer<QThread> m_worker;
};
