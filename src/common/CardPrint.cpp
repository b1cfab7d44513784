/*
 * Formats the texts a printed card adds to its values.
 */
#include "common/CardPrint.h"

#include "common/TextCase.h"
#include "common/TextRules.h"

using namespace Qt::Literals::StringLiterals;

QString PrintStampText(const QDateTime& when)
{
    const QTime t = when.time();
    const QChar zero = u'0';
    // Each part is padded to two digits with '0', so 9:05:03 prints as "09:05:03".
    return u"Stampa eseguita in data "_s + DateToText(when.date()) + u" alle ore "_s
           + u"%1:%2:%3"_s.arg(t.hour(), 2, 10, zero).arg(t.minute(), 2, 10, zero).arg(t.second(), 2, 10, zero);
}

QString JoinTrimmed(const QString& first, const QString& separator, const QString& second)
{
    return TrimControls(first) + separator + TrimControls(second);
}
