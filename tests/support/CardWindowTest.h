#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "common/PictureButton.h"
#include "shell/TfrmAvvio.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

// What the tests of a card window do again and again: make the card over fake
// services and a temporary program folder, find its controls by objectName,
// click its pictures and look at the messages it showed. A test class derives
// from it, opens its card in init() and closes it in cleanup().
class CardWindowTest : public QObject
{
protected:
    QWidget* card = nullptr;
    FakeServices* fakes = nullptr;
    TestFolder* folder = nullptr;
    QString path; // the card's record file in the folder

    // The card, stored in its global instance, with the main menu it returns to.
    template <typename Window>
    Window* openCard(Window*& instance, const QString& fileName)
    {
        fakes = new FakeServices;
        folder = new TestFolder;
        path = folder->file(fileName);
        frmAvvio = new TfrmAvvio;
        auto* window = new Window;
        instance = window;
        card = window;
        return window;
    }

    template <typename Window>
    void closeCard(Window*& instance)
    {
        delete instance;
        instance = nullptr;
        card = nullptr;
        delete frmAvvio;
        frmAvvio = nullptr;
        delete folder;
        folder = nullptr;
        delete fakes;
        fakes = nullptr;
    }

    template <typename T>
    T* find(const QString& name)
    {
        T* c = card->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    QLineEdit* edit(const QString& name) { return find<QLineEdit>(name); }
    QComboBox* combo(const QString& name) { return find<QComboBox>(name); }
    PictureButton* picture(const QString& name) { return find<PictureButton>(name); }
    QString posizione() { return find<QLabel>(QStringLiteral("lblPosizione"))->text(); }
    QList<RecordedMessage>& shown() { return fakes->messages.shown; }

    void click(const QString& pictureName) { QTest::mouseClick(picture(pictureName), Qt::LeftButton); }

    void expectMessage(MessageKind kind, const QString& message)
    {
        QVERIFY(!shown().isEmpty());
        QCOMPARE(int(shown().last().kind), int(kind));
        QCOMPARE(shown().last().text, message);
    }
};
