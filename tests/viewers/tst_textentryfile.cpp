#include "common/testregistry.h"
#include "viewers/textentryfile.h"

#include <QFile>
#include <QtTest>

// A text entry lives in a file of the private folder only while it is the one shown.
class TestTextEntryFile : public QObject
{
    Q_OBJECT

private slots:
    void theEntryShownBeforeGoesWhenTheNextIsWritten();
};

void TestTextEntryFile::theEntryShownBeforeGoesWhenTheNextIsWritten()
{
    TextEntryFile entry;
    QSignalSpy written(&entry, &TextEntryFile::written);
    entry.write(QStringLiteral("<p>the first entry</p>"));
    QVERIFY(written.wait(30'000));
    const QString first = entry.current();
    QVERIFY(QFile::exists(first));
    entry.write(QStringLiteral("<p>the second entry</p>"));
    QVERIFY(written.wait(30'000));
    const QString second = entry.current();
    QVERIFY(second != first);
    QVERIFY(QFile::exists(second));
    QVERIFY2(!QFile::exists(first), qPrintable(first));
}

LEXVANE_REGISTER_TEST(TestTextEntryFile)
#include "tst_textentryfile.moc"
