#pragma once

#include "workers/CheckWindow.h"

class QLineEdit;

// The VAT number check: the check digit, and the office that issued the number.
class TfrmPartitaIva : public CheckWindow
{
    Q_OBJECT

public:
    explicit TfrmPartitaIva(QWidget* parent = nullptr);

    QLineEdit* txtPartitaIva = nullptr;

protected:
    CheckVerdict verdict(const QString& text) const override;
};

extern TfrmPartitaIva* frmPartitaIva;
