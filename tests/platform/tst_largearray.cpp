/*
 * Checks LargeArray<T> as a growable array: values appended one at a time, with or without an
 * earlier reserve, must keep their places through growth and squeeze, and squeeze must bring the
 * capacity close to the size. A second test checks that copying and assigning give arrays that
 * then change apart from each other.
 */
#include "common/testregistry.h"
#include "platform/largearray.h"

#include <QTest>

namespace {

// A value no other index has, so that a value moved to the wrong place is seen.
quint32 valueAt(qsizetype index)
{
    return quint32(index) * 2654435761U;
}

} // namespace

class TestLargeArray : public QObject
{
    Q_OBJECT

private slots:
    void valuesSurviveGrowthAndSqueeze_data();
    void valuesSurviveGrowthAndSqueeze();
    void aCopyIsItsOwn();
};

void TestLargeArray::valuesSurviveGrowthAndSqueeze_data()
{
    QTest::addColumn<qsizetype>("reserved");
    QTest::addColumn<qsizetype>("count");
    // Two MiB worth of quint32 values, (2 << 20) / 4 = 524,288 elements, so the rows below cross
    // one, two and three multiples of it.
    const qsizetype largePage = (qsizetype(2) << 20) / qsizetype(sizeof(quint32));
    QTest::newRow("one value") << qsizetype(0) << qsizetype(1);
    QTest::newRow("grown one at a time past large pages") << qsizetype(0) << 3 * largePage + 7;
    QTest::newRow("reserved for all") << 3 * largePage << 3 * largePage;
    QTest::newRow("reserved for far more") << 8 * largePage << largePage + 1;
    QTest::newRow("grown past a reserve") << largePage / 2 << 2 * largePage + 3;
}

// Growing and shrinking move the mapping: every value must stay where it was put.
void TestLargeArray::valuesSurviveGrowthAndSqueeze()
{
    QFETCH(qsizetype, reserved);
    QFETCH(qsizetype, count);
    LargeArray<quint32> values;
    values.reserve(reserved);
    for (qsizetype i = 0; i < count; ++i)
        values.append(valueAt(i));
    values.squeeze();
    QCOMPARE(values.size(), count);
    // Squeeze must leave fewer than 4,096 spare slots; for the one-value row the capacity must be
    // under 4,097.
    QVERIFY(values.capacity() < count + 4096);
    for (qsizetype i = 0; i < count; ++i) {
        if (values[i] != valueAt(i))
            QFAIL(qPrintable(QStringLiteral("value %1 moved").arg(i)));
    }
    // Appending after squeeze grows the trimmed array again, and the value before the new one must
    // still be intact.
    values.append(7);
    QCOMPARE(values[count], 7U);
    QCOMPARE(values[count - 1], valueAt(count - 1));
}

void TestLargeArray::aCopyIsItsOwn()
{
    LargeArray<char> original;
    original.append("abc", 3);
    LargeArray<char> copy = original;
    copy[0] = 'x';
    copy.append('d');
    QCOMPARE(QByteArrayView(original.data(), original.size()), "abc");
    QCOMPARE(QByteArrayView(copy.data(), copy.size()), "xbcd");
    original = copy;
    copy.clear();
    QCOMPARE(QByteArrayView(original.data(), original.size()), "xbcd");
}

LEXVANE_REGISTER_TEST(TestLargeArray)
#include "tst_largearray.moc"
