#pragma once

#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

// The shell windows' pictures are compiled into the window library, a static
// one: the linker leaves their registration out unless something refers to
// it. Any number of calls register them once.
void RegisterShellPictures();

// A still picture at `at`, at its drawn size.
QLabel* AddShellPicture(QWidget* parent, const QString& name, const QString& resource, const QPoint& at);
