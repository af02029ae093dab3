#include "app/recreatedwindowinput.h"
#include "common/testregistry.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <QtTest>
#include <xcb/xcb.h>

// Input the X server had queued for a window that was made again reaches the new window; all
// other input passes as it came.
class TestRecreatedWindowInput : public QObject
{
    Q_OBJECT

private slots:
    void inputToTheReplacedWindowGoesToTheNewOne_data();
    void inputToTheReplacedWindowGoesToTheNewOne();
    void aWindowGoneIsForgotten();
};

namespace {

// A window whose native window can be made again, as the first web view in it does.
class Recreatable : public QWidget
{
public:
    void recreate()
    {
        destroy();
        create();
    }
};

// Where an event of that kind names the window it was sent to: the core protocol's key and
// button events, and the input extension's events, which arrive as generic events.
constexpr size_t coreWindowOffset = offsetof(xcb_key_press_event_t, event);
constexpr size_t extensionWindowOffset = 24;

struct RawEvent
{
    std::array<uint8_t, 64> bytes{};

    RawEvent(uint8_t type, size_t windowOffset, uint32_t window)
    {
        bytes[0] = type;
        std::memcpy(bytes.data() + windowOffset, &window, sizeof window);
    }
    uint32_t window(size_t windowOffset) const
    {
        uint32_t window = 0;
        std::memcpy(&window, bytes.data() + windowOffset, sizeof window);
        return window;
    }
};

uint32_t passThrough(RecreatedWindowInput &relay, uint8_t type, size_t offset, uint32_t window)
{
    RawEvent event(type, offset, window);
    qintptr result = 0;
    relay.nativeEventFilter("xcb_generic_event_t", event.bytes.data(), &result);
    return event.window(offset);
}

} // namespace

void TestRecreatedWindowInput::inputToTheReplacedWindowGoesToTheNewOne_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("retargeted");
    QTest::newRow("key press") << int(XCB_KEY_PRESS) << int(coreWindowOffset) << true;
    QTest::newRow("key release") << int(XCB_KEY_RELEASE) << int(coreWindowOffset) << true;
    QTest::newRow("button press") << int(XCB_BUTTON_PRESS) << int(coreWindowOffset) << true;
    QTest::newRow("sent key press") << int(XCB_KEY_PRESS | 0x80) << int(coreWindowOffset) << true;
    QTest::newRow("pointer of the input extension")
        << int(XCB_GE_GENERIC) << int(extensionWindowOffset) << true;
    QTest::newRow("expose") << int(XCB_EXPOSE) << int(offsetof(xcb_expose_event_t, window))
                            << false;
}

void TestRecreatedWindowInput::inputToTheReplacedWindowGoesToTheNewOne()
{
    QFETCH(int, type);
    QFETCH(int, offset);
    QFETCH(bool, retargeted);
    RecreatedWindowInput relay;
    Recreatable window;
    window.show();
    const auto before = uint32_t(window.winId());
    window.recreate();
    const auto now = uint32_t(window.winId());
    QVERIFY(before != now);

    QCOMPARE(passThrough(relay, uint8_t(type), size_t(offset), before), retargeted ? now : before);
    QCOMPARE(passThrough(relay, uint8_t(type), size_t(offset), now), now);
    QCOMPARE(passThrough(relay, uint8_t(type), size_t(offset), now + 1000), now + 1000);
}

void TestRecreatedWindowInput::aWindowGoneIsForgotten()
{
    RecreatedWindowInput relay;
    auto window = std::make_unique<Recreatable>();
    window->show();
    const auto first = uint32_t(window->winId());
    window->recreate();
    window->recreate();
    const auto last = uint32_t(window->winId());
    QCOMPARE(passThrough(relay, XCB_KEY_PRESS, coreWindowOffset, first), last);

    window.reset();

    QCOMPARE(passThrough(relay, XCB_KEY_PRESS, coreWindowOffset, first), first);
}

LEXVANE_REGISTER_TEST(TestRecreatedWindowInput)
#include "tst_recreatedwindowinput.moc"
