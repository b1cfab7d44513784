#pragma once

#include <initializer_list>
#include <memory>

#include <QByteArray>
#include <QRect>
#include <QTemporaryFile>
#include <QtGlobal>

// The offscreen platform has one screen of 800 × 600 unless told otherwise.
// Window placement depends on the screen, so these tests give it the screens a
// user has: each rectangle one screen, in desktop coordinates. Call it from
// the test class's static initMain(), which runs before the application.
inline void UseOffscreenScreens(std::initializer_list<QRect> screens)
{
    static std::unique_ptr<QTemporaryFile> config;
    config = std::make_unique<QTemporaryFile>();
    if (!config->open())
        qFatal("no temporary file for the offscreen screens");
    QByteArray json = "{\"screens\": [";
    int n = 0;
    for (const QRect& r : screens) {
        if (n > 0)
            json += ",";
        json += "{\"name\": \"screen" + QByteArray::number(n++) + "\", \"x\": " + QByteArray::number(r.x()) + ", \"y\": " + QByteArray::number(r.y())
                + ", \"width\": " + QByteArray::number(r.width())
                + ", \"height\": " + QByteArray::number(r.height()) + "}";
    }
    json += "]}";
    config->write(json);
    config->flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config->fileName().toLocal8Bit());
}
