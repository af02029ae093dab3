#include "common/childrow.h"
#include "common/environmentoverride.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/viewertext.h"
#include "viewers/htmlviewer.h"

#include <QTemporaryDir>
#include <QtTest>

// The web engine starts in a program whose logging rules ask it to report its set-up; what the
// program writes reaches the terminal before and after, the engine's notes at its start do not.
class TestEngineStart : public QObject
{
    Q_OBJECT

private slots:
    void engineStartsWhateverTheLoggingRules();
};

namespace {

const QString ownNote = QStringLiteral("a note of the program's own");

} // namespace

// In a process of its own, so that the engine starts there for the first time.
void TestEngineStart::engineStartsWhateverTheLoggingRules()
{
    if (!ChildRow::inChild()) {
        const EnvironmentOverride rules("QT_LOGGING_RULES", "*.info=true");
        const ChildRow::Outcome outcome = ChildRow::run(*this, {120, 4096});
        QVERIFY2(outcome.end == ChildRow::Outcome::End::Passed,
                 qPrintable(ChildRow::describe(outcome)));
        QVERIFY2(outcome.output.count(ownNote) == 2, qPrintable(outcome.output));
        QVERIFY2(!outcome.output.contains(QStringLiteral("WebEngine")), qPrintable(outcome.output));
        return;
    }
    qWarning("%s", qPrintable(ownNote));
    QTemporaryDir pages;
    const QString page = pages.filePath(QStringLiteral("page.html"));
    TestFiles::makeFile(page, "<p>shown</p>");
    HtmlViewer viewer;
    viewer.showPage(page, pages.path());
    QVERIFY(ViewerText::waitFor(viewer, QStringLiteral("shown")));
    qWarning("%s", qPrintable(ownNote));
}

LEXVANE_REGISTER_TEST(TestEngineStart)
#include "tst_enginestart.moc"
