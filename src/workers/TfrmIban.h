#pragma once

#include "workers/CheckWindow.h"

class QLineEdit;

// The IBAN check: the check digits of a 27-character IBAN, blanks inside allowed.
class TfrmIban : public CheckWindow
{
    Q_OBJECT

public:
    explicit TfrmIban(QWidget* parent = nullptr);

    QLineEdit* txtIban = nullptr;

protected:
    CheckVerdict verdict(const QString& text) const override;
};

extern TfrmIban* frmIban;
