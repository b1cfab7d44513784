#pragma once

#include <QList>

class QWidget;

// Creates every window of the program once, hidden, in a fixed order, each in
// its global instance, and shows the access window: the only one visible at
// start-up. Windows opened afresh for each use also get their start-up
// instance, which is never shown.
void CreateWindowSet();

// Destroys the start-up instances in reverse order and clears their globals.
void DestroyWindowSet();

// The start-up instances in creation order.
QList<QWidget*> WindowSetInstances();
