/*
 * Tests the tab button in three parts: how its caption is unescaped and cut, how it is painted,
 * and which signals its mouse clicks send. The caption functions are tested with an invented width
 * measure, so their results do not depend on fonts. The painting tests render the button into a
 * transparent image and look at single pixels, which ties them to the 160 x 22 size set in init().
 * Each test gets a new strip that owns both the tab and the page object the tab is tied to.
 */
#include "pages/tabs/PageIcons.h"
#include "pages/tabs/TabButton.h"
#include "pages/tabs/TabCaption.h"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// ASCII 7 pixels, anything else 14: enough to see where a cut falls.
int FakeWidth(const QString &text)
{
    int width = 0;
    // The first half of a surrogate pair counts 14 and the second 0, so a pair is as wide as one
    // Chinese character.
    for (QChar c : text)
        width += c.unicode() < 128 ? 7 : (c.isLowSurrogate() ? 0 : 14);
    return width;
}

// The cut as stated: characters come off the end until the rest fits.
QString CutOneByOne(QString text, int available)
{
    while (!text.isEmpty() && FakeWidth(text) > available) {
        text.chop(1);
        // Removing the second half of a pair leaves its first half alone at the end, which is no
        // character, so that goes as well.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

QImage Render(QWidget &widget)
{
    // Starts out transparent, and DrawChildren leaves out the widget background, so pixels nobody
    // painted keep alpha 0. The face and caption tests rely on that.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QRgb Opaque(const QColor &c)
{
    return c.rgba();
}

} // namespace

class TestTabButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void displayedCaption_data();
    void displayedCaption();
    void fitCaption_data();
    void fitCaption();
    void fitCaptionMatchesCuttingOneByOne();
    void hugeCaptionIsMeasuredInSmallPieces();
    void fittedCaptionLeavesRoomForGlyph();

    void frameSwapsWhenPressed_data();
    void frameSwapsWhenPressed();
    void faceIsNotFilled();
    void glyphMovesWhenPressed();
    void disabledCaptionIsGrey();

    void middleAndRightClicks_data();
    void middleAndRightClicks();
    void leftClickReportsModifiers_data();
    void leftClickReportsModifiers();
    void doubleClickReportedOnce();
    void oneTabDownInGroup();
    void tabGoesWithItsPage();

private:
    // Owns m_page and m_tab as children, so both pointers dangle once cleanup() has reset it.
    std::unique_ptr<QWidget> m_strip;
    QObject *m_page = nullptr;
    TTabButton *m_tab = nullptr;
};

void TestTabButton::init()
{
    m_strip = std::make_unique<QWidget>();
    m_strip->resize(400, 30);
    m_page = new QObject(m_strip.get());
    m_tab = new TTabButton(m_page, m_strip.get());
    // The pixel and mouse positions in the tests below assume this size: last column 159, last row
    // 21.
    m_tab->setGeometry(1, 1, 160, 22);
    m_tab->setGlyph(QPixmap::fromImage(tabs::ilPage().at(tabs::IdlePageIcon)));
    m_tab->setCaption(QStringLiteral("Tab"));
    m_tab->show();
    m_strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_strip.get()));
}

void TestTabButton::cleanup()
{
    m_strip.reset();
}

void TestTabButton::displayedCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "新闻 News" << "新闻 News";
    QTest::newRow("doubled ampersand") << "Tom && Jerry" << "Tom & Jerry";
    QTest::newRow("two doubled") << "&&&&" << "&&";
    QTest::newRow("lone ampersand is no accelerator") << "&File" << "File";
    QTest::newRow("ampersand at the end") << "A&" << "A";
    // The first two make one visible "&"; the third stands alone and disappears.
    QTest::newRow("three") << "a&&&b" << "a&b";
}

void TestTabButton::displayedCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QCOMPARE(tabs::DisplayedCaption(caption), shown);
}

void TestTabButton::fitCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("available");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("fits whole") << "abcd" << 28 << "abcd";
    // Four letters take 28 pixels, so at 27 the last one goes.
    QTest::newRow("one pixel short") << "abcd" << 27 << "abc";
    // Three characters take 42 pixels and four would take 56.
    QTest::newRow("Chinese") << "百度一下" << 45 << "百度一";
    QTest::newRow("nothing fits") << "abc" << 6 << "";
    QTest::newRow("negative room") << "abc" << -5 << "";
    QTest::newRow("empty") << "" << 10 << "";
    // The pair needs 14 pixels beyond the 14 of "ab", 28 in all. At 27 it goes as a whole; half a
    // pair must never remain.
    QTest::newRow("surrogate pair kept whole") << "ab\U0001F600c" << 27 << "ab";
    QTest::newRow("surrogate pair fits") << "ab\U0001F600c" << 28 << "ab\U0001F600";
    QTest::newRow("long text") << QString(100, u'x') << 700 << QString(100, u'x');
    QTest::newRow("long text cut") << QString(100, u'x') << 699 << QString(99, u'x');
}

void TestTabButton::fitCaption()
{
    QFETCH(QString, text);
    QFETCH(int, available);
    QFETCH(QString, fitted);
    QCOMPARE(tabs::FitCaption(text, available, FakeWidth), fitted);
}

void TestTabButton::fitCaptionMatchesCuttingOneByOne()
{
    const QString text = QStringLiteral("Pomelo 浏览器 \U0001F600 新闻 & more text 北京天气预报 end");
    // Tries each pixel width from below zero to just past the full text, against the slow but
    // obvious cut. The text mixes narrow and wide characters and a surrogate pair.
    for (int available = -1; available <= FakeWidth(text) + 1; ++available)
        QCOMPARE(tabs::FitCaption(text, available, FakeWidth), CutOneByOne(text, available));
}

void TestTabButton::hugeCaptionIsMeasuredInSmallPieces()
{
    const QString huge(1'000'000, u'w');
    qsizetype longest = 0;
    int calls = 0;
    // The measuring function also keeps the longest text it was given and the number of calls,
    // since the result alone would not show wasted work.
    const QString fitted = tabs::FitCaption(huge, 130, [&](const QString &text) {
        ++calls;
        longest = std::max(longest, text.size());
        return FakeWidth(text);
    });
    // 130 / 7 allows 18 letters.
    QCOMPARE(fitted, QString(18, u'w'));
    // A page can set a title of any length, so the work has to follow the room available, not the
    // million characters.
    QVERIFY2(longest <= 64, qPrintable(QString::number(longest)));
    QVERIFY2(calls <= 16, qPrintable(QString::number(calls)));
}

void TestTabButton::fittedCaptionLeavesRoomForGlyph()
{
    // Has no "&", so the fitted text can be compared directly as a prefix, and no surrogate pairs,
    // so adding one unit below adds a whole character.
    const QString title = QStringLiteral("一个很长很长的网页标题 with a long English tail");
    m_tab->setCaption(title);
    for (int width : {60, 100, 160}) {
        m_tab->resize(width, 22);
        const QString fitted = m_tab->FittedCaption();
        QVERIFY(title.startsWith(fitted));
        // Something has to be cut at each width, otherwise first() below would reach past the end
        // of the title.
        QVERIFY(fitted.size() < title.size());
        // The glyph takes 18 pixels and the margins 12, which leaves 30 for the caption at a width
        // of 60.
        QVERIFY(m_tab->fontMetrics().horizontalAdvance(fitted) <= width - 18 - 12);
        const QString oneMore = title.first(fitted.size() + 1);
        // One character more must not fit, so a cut that is too eager fails as well.
        QVERIFY(m_tab->fontMetrics().horizontalAdvance(oneMore) > width - 18 - 12);
    }
}

void TestTabButton::frameSwapsWhenPressed_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("raised") << false << false << false;
    QTest::newRow("down tab of the group") << true << false << true;
    // setDown() presses the button without checking it, as a held mouse button does, and the frame
    // has to look the same as for a checked tab.
    QTest::newRow("held by the mouse") << false << true << true;
}

void TestTabButton::frameSwapsWhenPressed()
{
    QFETCH(bool, checked);
    QFETCH(bool, down);
    QFETCH(bool, pressed);
    m_tab->setChecked(checked);
    m_tab->setDown(down);
    const QImage image = Render(*m_tab);
    const QRgb light = Opaque(QColor(255, 251, 240));
    const QRgb dark = Opaque(QColor(96, 96, 96));
    const QRgb topLeft = pressed ? dark : light;
    const QRgb bottomRight = pressed ? light : dark;
    // One pixel near the middle of each side: top and left share one colour, bottom and right the
    // other, away from corners where the two meet.
    QCOMPARE(image.pixel(80, 0), topLeft);
    QCOMPARE(image.pixel(0, 11), topLeft);
    QCOMPARE(image.pixel(80, 21), bottomRight);
    QCOMPARE(image.pixel(159, 11), bottomRight);
}

void TestTabButton::faceIsNotFilled()
{
    // The checked state is the one a style would most likely shade, so transparency is checked
    // there.
    m_tab->setChecked(true);
    const QImage image = Render(*m_tab);
    // Right of the short caption, inside the frame, the strip's background must show.
    for (int x = 100; x < 158; ++x) {
        for (int y = 2; y < 20; ++y)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
}

void TestTabButton::glyphMovesWhenPressed()
{
    const QImage icon = tabs::ilPage().at(tabs::IdlePageIcon);
    const QImage raised = Render(*m_tab);
    // An 18 pixel glyph in a height of 22 leaves 2 above and below. Pressed, it moves one pixel
    // right and down, to (5, 3).
    QCOMPARE(raised.copy(4, 2, 18, 18), icon);
    m_tab->setChecked(true);
    const QImage pressed = Render(*m_tab);
    QCOMPARE(pressed.copy(5, 3, 18, 18), icon);
}

void TestTabButton::disabledCaptionIsGrey()
{
    m_tab->setCaption(QStringLiteral("MMMM"));
    auto captionColours = [this] {
        const QImage image = Render(*m_tab);
        QSet<QRgb> colours;
        // Starts right of the glyph, which ends at column 21, and the rows keep clear of the
        // frame, so only caption pixels are looked at.
        for (int x = 26; x < 90; ++x) {
            for (int y = 2; y < 20; ++y) {
                // Smoothed letter edges are partly transparent and would add mixed shades, so only
                // solid pixels count. The mask drops the alpha byte to leave plain RGB.
                if (qAlpha(image.pixel(x, y)) == 255)
                    colours.insert(image.pixel(x, y) & 0xffffff);
            }
        }
        return colours;
    };
    const QSet<QRgb> enabled = captionColours();
    QVERIFY(!enabled.isEmpty());
    QVERIFY(!enabled.contains(0x808080));
    m_tab->setEnabled(false);
    // Exactly one colour: no pixel of the enabled caption or of an embossed shadow may remain.
    QCOMPARE(captionColours(), QSet<QRgb>{0x808080});
}

void TestTabButton::middleAndRightClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("fires");
    const QPoint inside(80, 11);
    // Past the tab's 160 pixels, so a point here counts as off the tab.
    const QPoint outside(200, 11);
    for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
        const char *name = button == Qt::MiddleButton ? "middle" : "right";
        QTest::addRow("%s: press and release on the tab", name)
            << button << QList<QPoint>{QPoint(90, 12)} << inside << true;
        QTest::addRow("%s: released off the tab", name)
            << button << QList<QPoint>{} << outside << false;
        // Leaving the tab gives up the click for good; coming back before the release does not
        // restore it.
        QTest::addRow("%s: moved off and back", name)
            << button << QList<QPoint>{outside, inside} << inside << false;
        QTest::addRow("%s: moved off and released off", name)
            << button << QList<QPoint>{outside} << outside << false;
    }
}

void TestTabButton::middleAndRightClicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, fires);
    QSignalSpy middle(m_tab, &TTabButton::TabMiddleClick);
    QSignalSpy right(m_tab, &TTabButton::TabRightClick);
    QSignalSpy left(m_tab, &TTabButton::TabClick);

    QTest::mousePress(m_tab, button, {}, QPoint(80, 11));
    for (const QPoint &point : moves)
        QTest::mouseMove(m_tab, point);
    // The press is always on the tab, so only the path and the place of release decide whether a
    // click is reported.
    QTest::mouseRelease(m_tab, button, {}, releaseAt);

    QCOMPARE(middle.size(), button == Qt::MiddleButton && fires ? 1 : 0);
    QCOMPARE(right.size(), button == Qt::RightButton && fires ? 1 : 0);
    QCOMPARE(left.size(), 0);
    // Middle and right clicks must not select the tab; only the left button does.
    QVERIFY(!m_tab->isChecked());
    if (fires) {
        QSignalSpy &spy = button == Qt::MiddleButton ? middle : right;
        QCOMPARE(spy.first().first().value<TTabButton *>(), m_tab);
    }
}

void TestTabButton::leftClickReportsModifiers_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("plain") << Qt::KeyboardModifiers();
    // The button itself only reports the modifiers; the tab is still checked, as the shared check
    // below shows.
    QTest::newRow("Ctrl closes") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl and Shift") << (Qt::ControlModifier | Qt::ShiftModifier);
}

void TestTabButton::leftClickReportsModifiers()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QSignalSpy click(m_tab, &TTabButton::TabClick);
    QTest::mouseClick(m_tab, Qt::LeftButton, modifiers, QPoint(80, 11));
    QCOMPARE(click.size(), 1);
    QCOMPARE(click.first().at(0).value<TTabButton *>(), m_tab);
    QCOMPARE(click.first().at(1).value<Qt::KeyboardModifiers>(), modifiers);
    QVERIFY(m_tab->isChecked());

    // A click from code carries no modifiers left over from the mouse.
    m_tab->click();
    QCOMPARE(click.size(), 2);
    // After the row with Ctrl, modifiers remembered from the mouse click would show up here.
    QCOMPARE(click.last().at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers());
}

void TestTabButton::doubleClickReportedOnce()
{
    QSignalSpy click(m_tab, &TTabButton::TabClick);
    QSignalSpy doubleClick(m_tab, &TTabButton::TabDblClick);
    // As the window system delivers it: press, release, double-click press, release.
    QTest::mouseClick(m_tab, Qt::LeftButton, {}, QPoint(80, 11));
    QTest::mouseDClick(m_tab, Qt::LeftButton, {}, QPoint(80, 11));
    QTest::mouseRelease(m_tab, Qt::LeftButton, {}, QPoint(80, 11));
    QCOMPARE(doubleClick.size(), 1);
    QCOMPARE(doubleClick.first().first().value<TTabButton *>(), m_tab);
    // Only the first press and release count as a click; the release that ends the double click
    // must not send a second one.
    QCOMPARE(click.size(), 1);
    QVERIFY(m_tab->isChecked());
}

void TestTabButton::oneTabDownInGroup()
{
    auto *other = new TTabButton(m_page, m_strip.get());
    other->setGeometry(163, 1, 160, 22);
    other->show();
    // A QButtonGroup is exclusive by default, which is what releases the first tab when the other
    // is clicked.
    QButtonGroup group;
    group.addButton(m_tab);
    group.addButton(other);
    QTest::mouseClick(m_tab, Qt::LeftButton, {}, QPoint(80, 11));
    QVERIFY(m_tab->isChecked());
    // The position is relative to the button clicked, so the same point serves both tabs.
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(80, 11));
    QVERIFY(other->isChecked());
    QVERIFY(!m_tab->isChecked());
    // Clicking the down tab leaves it down.
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(80, 11));
    QVERIFY(other->isChecked());
}

void TestTabButton::tabGoesWithItsPage()
{
    QPointer<TTabButton> tab = m_tab;
    // Deleting the page also takes it out of the strip's children, so cleanup() does not delete it
    // again.
    delete m_page;
    // Waits while events are processed, so the tab may be deleted at once or by the event loop.
    // m_tab is invalid from here on.
    QTRY_VERIFY(!tab);
}

QTEST_MAIN(TestTabButton)
#include "tst_tabbutton.moc"
