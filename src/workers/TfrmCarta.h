#pragma once

#include "workers/CheckWindow.h"

class QLineEdit;

// The payment card check: the Luhn test, and the card type of a number that passes.
class TfrmCarta : public CheckWindow
{
    Q_OBJECT

public:
    explicit TfrmCarta(QWidget* parent = nullptr);

    QLineEdit* txtNumero = nullptr;

protected:
    CheckVerdict verdict(const QString& text) const override;
};

extern TfrmCarta* frmCarta;
