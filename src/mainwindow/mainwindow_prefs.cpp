#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/windowplacement.h"
#include "platform/ioerror.h"
#include "platform/numbertext.h"
#include "platform/preferencefile.h"
#include "platform/textlines.h"

#include <algorithm>
#include <limits>
#include <QToolButton>

namespace {

const QString prefsFileName = QStringLiteral("MainWindowPrefs");

int numberOnLine(const QStringList &lines, qsizetype index)
{
    const qint64 value = NumberText::leadingInteger(lines.at(index));
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

} // namespace

void MainWindow::MainWindowPrefs(PrefsMode mode)
{
    const FsItem file = m_host.preferencesFolder().child(prefsFileName);
    if (mode == PrefsMode::Save)
        savePrefs(file);
    else
        loadPrefs(file);
}

// Position of the frame, size of the content area, and the shared flag.
void MainWindow::savePrefs(const FsItem &file) const
{
    const QStringList lines{QString::number(x()), QString::number(y()),
                            QString::number(contentSize().width()),
                            QString::number(contentSize().height()),
                            m_host.fiveK() ? QStringLiteral("1") : QStringLiteral("0")};
    if (file.isNull())
        throw IoError("cannot write the window preferences");
    PreferenceFile::write(file.path(), lines.join(u'\n').toUtf8());
}

// A short file sets what it holds, in order, and leaves the rest as it is. The window comes
// back on a screen, whatever place the file names: screens change between runs.
void MainWindow::loadPrefs(const FsItem &file)
{
    const std::optional<QByteArray> content = PreferenceFile::read(file.path());
    if (!content)
        return;
    const QString text = TextLines::decode(*content);
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    const qsizetype count = lines.size();
    if (count >= 2)
        move(numberOnLine(lines, 0), numberOnLine(lines, 1));
    else if (count == 1)
        move(numberOnLine(lines, 0), y());
    if (count >= 3)
        setContentSize(
            {numberOnLine(lines, 2), count >= 4 ? numberOnLine(lines, 3) : contentSize().height()});
    WindowPlacement::keepOnScreen(*this);
    if (count >= 5) {
        const bool fiveK = lines.at(4) == u"1";
        m_host.setFiveK(fiveK);
        m_fiveKSel->setChecked(fiveK);
    }
}

void MainWindow::FiveKSel_Action()
{
    m_host.setFiveK(m_fiveKSel->isChecked());
}
