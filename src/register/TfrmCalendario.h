#pragma once

#include "common/WindowBase.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

// A small modal month calendar from which the work card imports its date.
// The caller writes its word into lblMemory; the picked date goes straight
// into the caller's own window.
class TfrmCalendario : public FreshWindow
{
    Q_OBJECT

public:
    explicit TfrmCalendario(QWidget* parent = nullptr);

    QCalendarWidget* calAppuntamenti = nullptr;
    QPushButton* btnImportaData = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QLabel* lblMemory = nullptr; // caller word

private:
    void btnImportaDataClick();
    void btnAnnullaClick();
};

extern TfrmCalendario* frmCalendario;
