#include "common/dialogwatch.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

int expectedDepth = 0;

QString describe(const QDialog &dialog)
{
    const auto *box = qobject_cast<const QMessageBox *>(&dialog);
    if (!box)
        return QStringLiteral("%1 \"%2\"")
            .arg(dialog.metaObject()->className(), dialog.windowTitle());
    QString text = QStringLiteral("message box \"%1\"").arg(box->text());
    if (!box->informativeText().isEmpty())
        text += QStringLiteral(" (%1)").arg(box->informativeText());
    return text;
}

void fail(const QString &text)
{
    const QString message = QStringLiteral("An unexpected %1 showed").arg(text);
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    else
        QTextStream(stderr) << message << Qt::endl;
}

} // namespace

void DialogWatch::install()
{
    if (qApp)
        qApp->installEventFilter(new DialogWatch(qApp));
}

DialogWatch::Expected::Expected()
{
    ++expectedDepth;
}

DialogWatch::Expected::~Expected()
{
    --expectedDepth;
}

bool DialogWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || expectedDepth > 0)
        return false;
    // The program's own modal windows are shown, not run in a loop of their own: tests show
    // them on purpose.
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!qobject_cast<QMessageBox *>(dialog) && !qobject_cast<QFileDialog *>(dialog))
        return false;
    fail(describe(*dialog));
    // Its own event loop has not begun yet while it shows.
    QTimer::singleShot(0, dialog, &QDialog::reject);
    return false;
}
