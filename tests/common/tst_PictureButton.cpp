/*
 * Checks PictureButton from outside, through its clicked signal and its focus and cursor. A left
 * press and a left release both on the picture make a click; other buttons, and press and release
 * split across the edge, make none. The button takes its size from the picture and leaves the
 * focus where it was. The cursor is an arrow or a pointing hand, as chosen when the button is
 * made.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "common/PictureButton.h"
#include "support/WindowTest.h"

class tst_PictureButton : public QObject
{
    Q_OBJECT

private slots:
    void clickNeedsPressAndReleaseInsideWithTheLeftButton()
    {
        QWidget window;
        window.resize(200, 100);
        QPixmap picture(40, 20);
        picture.fill(Qt::darkBlue);
        auto* button = new PictureButton(picture, &window);
        button->move(10, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->size(), QSize(40, 20));

        QSignalSpy clicks(button, &PictureButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);

        QTest::mouseClick(button, Qt::RightButton);
        QTest::mouseClick(button, Qt::MiddleButton);
        QCOMPARE(clicks.count(), 1);

        // Pressing and then letting go outside the picture changes one's mind.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // At x 60 the release lies outside the 40-pixel-wide picture, though the press at x 5 was
        // inside it.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 5));
        QCOMPARE(clicks.count(), 1);

        // A release with no press on the picture (the press was elsewhere) is no click.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks.count(), 1);
    }

    void neverTakesFocus()
    {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* button = new PictureButton(QPixmap(30, 30), &window, PictureButton::Cursor::Arrow);
        button->move(0, 40);
        QVERIFY(ShowActive(&window));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        // A button made with only its owner gets the pointing hand; the arrow above came from the
        // explicit Cursor::Arrow.
        QCOMPARE(PictureButton(&window).cursor().shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(tst_PictureButton)
#include "tst_PictureButton.moc"
