/*
 * Holds the pay menu's help as one list of seven paragraphs, built once, and cuts each window's
 * help text from it by index. The menu shows every paragraph, the summary window indices 1 and 2,
 * and the charts window indices 3 to 6. All three texts join their paragraphs the same way, so a
 * paragraph edited here changes every help that includes it.
 */
#include "pay/PayHelp.h"

using namespace Qt::Literals::StringLiterals;

const QStringList& PayMenuHelpParagraphs()
{
    // A function-local static is built on the first call only. It is returned by reference, so
    // every help text slices the very same list.
    static const QStringList paragraphs{
        u"Quirendola dispone di un ambiente di reportistica composto da due applicazioni: la prima "
        u"riepiloga i compensi percepiti dai lavoratori, la seconda rappresenta con grafici statistici "
        u"le uscite mensili dell'azienda per le rimunerazioni."_s,
        u"L'applicazione Riepilogo compensi fornisce il resoconto dei compensi percepiti dai lavoratori "
        u"in un intervallo di tempo, sulla base dei dati archiviati nel registro delle attività "
        u"giornaliere. Premere il pulsante Apri sotto la voce \"Riepilogo compensi\", indicare "
        u"all'occorrenza il codice fiscale di un lavoratore e scegliere le date di inizio e di fine "
        u"dell'intervallo; se non si indica nessun codice fiscale, il riepilogo comprende tutti i "
        u"lavoratori."_s,
        u"Il prospetto ottenuto elenca tutti i compensi percepiti nell'intervallo selezionato, "
        u"riportando per ciascuno l'attività svolta, la data della prestazione, il nominativo del "
        u"lavoratore, il codice fiscale, il recapito telefonico preferenziale e il compenso totale "
        u"della giornata; il riepilogo può essere stampato."_s,
        u"L'applicazione Statistiche rimunerazioni mensili visualizza e stampa i grafici dei compensi "
        u"mensili relativi alle prestazioni registrate nell'anno solare scelto, sotto forma di torta o "
        u"di barre tridimensionali; il totale di ciascun mese è arrotondato all'euro."_s,
        u"Per ottenere i grafici occorre innanzitutto indicare l'anno solare di interesse; il pulsante "
        u"Apri apre quindi una nuova finestra con il grafico dei compensi complessivi dei lavoratori "
        u"per ciascun mese."_s,
        u"Il grafico è composto da dodici barre tridimensionali, una per ogni mese, tanto più alte "
        u"quanto maggiori sono i compensi; un pulsante posto in basso mostra gli stessi dati sotto "
        u"forma di torta, mentre l'altro pulsante ripristina la visualizzazione a barre."_s,
        u"Il pulsante \"Stampa grafico\" stampa il grafico visualizzato insieme agli importi mensili."_s,
    };
    return paragraphs;
}

QString PayMenuHelpText() { return PayMenuHelpParagraphs().join(u"\r\n\r\n"_s); }

// mid(1, 2) counts from index 0: it starts at index 1 and takes two paragraphs. A paragraph
// inserted before index 3 shifts both this slice and the charts slice.
QString PaySummaryHelpText() { return PayMenuHelpParagraphs().mid(1, 2).join(u"\r\n\r\n"_s); }

// mid(3, 4) takes indices 3 to 6, which reaches the end only while the list holds seven
// paragraphs. A paragraph appended after the last one would be left out of the charts help.
QString PayChartsHelpText() { return PayMenuHelpParagraphs().mid(3, 4).join(u"\r\n\r\n"_s); }
