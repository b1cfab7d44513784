/*
 * Builds the work register's help text from a fixed list of Italian paragraphs. The list is a
 * function-local static, created on the first call and kept. Each call joins it again and returns
 * a new QString, so every caller gets its own copy of the same text.
 */
#include "register/RegisterHelp.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

// The text does not depend on which window asks, so the year window and the work card show the
// same help.
QString RegisterHelpText()
{
    // The paragraphs follow the card's own order. They cover what a card holds, how the pay is
    // computed, entering, attaching, duplicating, searching and flagging unfinished work, and
    // finally export and printing. Adding or removing an entry changes the paragraph count the
    // header states.
    static const QStringList paragraphs = {
        u"Quirendola mette a disposizione un registro elettronico nel quale annotare le prestazioni "
        u"lavorative svolte giornalmente dai dipendenti: la data, la sede operativa, i dati del "
        u"lavoratore, gli orari del turno, il compenso orario pattuito, il totale delle ore e il "
        u"compenso dovuto, il progetto al quale il lavoro appartiene, la postazione di lavoro, i "
        u"materiali e gli strumenti utilizzati ed eventuali note."_s,
        u"L'utente seleziona l'intervallo orario della prestazione e digita il compenso orario; il "
        u"programma calcola quindi il compenso complessivo della giornata moltiplicando le ore "
        u"lavorate per il compenso orario. Per ottenere i riepiloghi dei compensi il registro deve "
        u"essere aggiornato con una scheda per ogni prestazione."_s,
        u"Per inserire una nuova scheda scegliere l'anno solare, premere Nuovo nella finestra che si "
        u"apre, compilare i campi di interesse e premere Salva. Sono obbligatori la data della "
        u"prestazione, il nome e il codice fiscale del lavoratore, gli orari, il compenso orario e "
        u"l'attività svolta."_s,
        u"I dati del dipendente possono essere importati dall'archivio dei lavoratori con il "
        u"pulsante posto accanto al nome; il pulsante Allega file consente di allegare alla scheda "
        u"file esterni di qualsiasi formato, per esempio i documenti prodotti durante il lavoro."_s,
        u"Per registrare due turni dello stesso lavoratore nella stessa giornata salvare la prima "
        u"scheda, premere Duplica, modificare i dati relativi alla seconda prestazione e premere "
        u"Salva."_s,
        u"Duplica è quindi utile quando la giornata lavorativa viene interrotta, per esempio per la "
        u"pausa pranzo: una scheda dall'inizio della giornata alla pausa e una seconda dalla ripresa "
        u"alla fine della giornata."_s,
        u"Duplica velocizza anche la compilazione di una nuova scheda per lo stesso lavoratore in un "
        u"altro giorno: richiamare la vecchia scheda con Trova, inserire la nuova data, apportare le "
        u"altre eventuali modifiche e premere Salva."_s,
        u"Trova richiama le schede in archivio con uno o più filtri di ricerca (per esempio tutte le "
        u"prestazioni di un progetto, di un lavoratore o di una sede operativa); un doppio clic su "
        u"una voce dell'elenco carica la scheda nella finestra principale. I pulsanti freccia "
        u"mostrano la scheda precedente o successiva oppure portano alla prima o all'ultima."_s,
        u"Un'attività non ancora conclusa si segnala spuntando la casella \"Lavoro incompleto\"; il "
        u"pulsante con il triangolo giallo e il punto esclamativo elenca tutte le attività "
        u"incomplete. A lavoro terminato aprire la relativa scheda, togliere la spunta e salvare: "
        u"l'attività non comparirà più nell'elenco."_s,
        u"Il registro annuale può essere esportato in Microsoft Excel e ogni singola scheda di lavoro "
        u"può essere stampata su carta."_s,
    };
    // join puts the separator only between items, so the ten paragraphs give nine CR LF CR LF
    // breaks, with none at the start or the end.
    return paragraphs.join(u"\r\n\r\n"_s);
}
