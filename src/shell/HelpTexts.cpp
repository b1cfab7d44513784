/*
 * Holds every help text as a title with a list of paragraphs, and hands them out by topic. The
 * paragraphs are built from shared string constants, so the program overview, the register help,
 * the two export helps and the three pay helps reuse the same wording rather than copies of it.
 * Help builds all eight entries the first time it is called and afterwards returns references to
 * them, valid until the program ends. HelpText joins a topic's paragraphs into the single text the
 * help window shows. ManualTopics gives the order of the manual's chapters.
 */
#include "shell/HelpTexts.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The register help is also told in the overview. There its first paragraph
// names the application instead of the program, and its fourth calls the
// person a "lavoratore": the two openings below are the only differences.
const QString kRegisterIntro =
    u" mette a disposizione un registro elettronico nel quale annotare le prestazioni "
    u"lavorative svolte giornalmente dai dipendenti: la data, la sede operativa, i dati del "
    u"lavoratore, gli orari del turno, il compenso orario pattuito, il totale delle ore e il "
    u"compenso dovuto, il progetto al quale il lavoro appartiene, la postazione di lavoro, i "
    u"materiali e gli strumenti utilizzati ed eventuali note."_s;
const QString kRegisterImport =
    u" possono essere importati dall'archivio dei lavoratori con il pulsante posto accanto al "
    u"nome; il pulsante Allega file consente di allegare alla scheda file esterni di qualsiasi "
    u"formato, per esempio i documenti prodotti durante il lavoro."_s;

// Third paragraph of the register help and fourth of the overview, placed right after the intro in
// both lists.
const QString kRegisterPay =
    u"L'utente seleziona l'intervallo orario della prestazione e digita il compenso orario; il "
    u"programma calcola quindi il compenso complessivo della giornata moltiplicando le ore "
    u"lavorate per il compenso orario. Per ottenere i riepiloghi dei compensi il registro deve "
    u"essere aggiornato con una scheda per ogni prestazione."_s;
const QString kRegisterNew =
    u"Per inserire una nuova scheda scegliere l'anno solare, premere Nuovo nella finestra che si "
    u"apre, compilare i campi di interesse e premere Salva. Sono obbligatori la data della "
    u"prestazione, il nome e il codice fiscale del lavoratore, gli orari, il compenso orario e "
    u"l'attività svolta."_s;
const QString kRegisterTwoShifts =
    u"Per registrare due turni dello stesso lavoratore nella stessa giornata salvare la prima "
    u"scheda, premere Duplica, modificare i dati relativi alla seconda prestazione e premere "
    u"Salva."_s;
// Opens with "Duplica è quindi", so it only reads correctly right after kRegisterTwoShifts. Both
// lists that use it keep that order.
const QString kRegisterBreak =
    u"Duplica è quindi utile quando la giornata lavorativa viene interrotta, per esempio per la "
    u"pausa pranzo: una scheda dall'inizio della giornata alla pausa e una seconda dalla ripresa "
    u"alla fine della giornata."_s;
// Its "anche" refers back to the two Duplica paragraphs before it, so it must stay third in that
// run.
const QString kRegisterOtherDay =
    u"Duplica velocizza anche la compilazione di una nuova scheda per lo stesso lavoratore in un "
    u"altro giorno: richiamare la vecchia scheda con Trova, inserire la nuova data, apportare le "
    u"altre eventuali modifiche e premere Salva."_s;
const QString kRegisterFind =
    u"Trova richiama le schede in archivio con uno o più filtri di ricerca (per esempio tutte le "
    u"prestazioni di un progetto, di un lavoratore o di una sede operativa); un doppio clic su "
    u"una voce dell'elenco carica la scheda nella finestra principale. I pulsanti freccia "
    u"mostrano la scheda precedente o successiva oppure portano alla prima o all'ultima."_s;
const QString kRegisterIncomplete =
    u"Un'attività non ancora conclusa si segnala spuntando la casella \"Lavoro incompleto\"; il "
    u"pulsante con il triangolo giallo e il punto esclamativo elenca tutte le attività "
    u"incomplete. A lavoro terminato aprire la relativa scheda, togliere la spunta e salvare: "
    u"l'attività non comparirà più nell'elenco."_s;
const QString kRegisterExportPrint =
    u"Il registro annuale può essere esportato in Microsoft Excel e ogni singola scheda di lavoro "
    u"può essere stampata su carta."_s;

// Eight paragraphs, used whole as the worker card help and appended whole to the overview, so an
// edit here changes both.
const QStringList kWorkerParagraphs = {
    u"L'applicazione Anagrafica lavoratori registra i dati dei dipendenti e dei collaboratori "
    u"dell'azienda, consente di inviare un messaggio di posta elettronica a un lavoratore e di "
    u"controllare il codice fiscale, la partita IVA, il numero della carta di credito e l'IBAN; "
    u"i dati dei lavoratori possono essere importati nei registri annuali dei lavori."_s,
    u"La scheda di ogni lavoratore conserva la mansione, la categoria, il livello, il titolo di "
    u"studio principale e gli altri titoli, l'indirizzo di residenza, i giorni e gli orari di "
    u"disponibilità, i numeri di telefono di casa, dell'ufficio, del cellulare e del fax, "
    u"l'indirizzo e-mail, il recapito preferenziale, il codice fiscale, la partita IVA, il "
    u"documento di riconoscimento, il numero della carta di credito con la sua scadenza, l'IBAN, "
    u"l'equipaggiamento assegnato e la modalità di pagamento; il campo Note accoglie qualsiasi "
    u"altra informazione."_s,
    u"I dati del contratto comprendono la data di assunzione e la prossima scadenza, utile per "
    u"ricordare al lavoratore la firma di un nuovo contratto, il compenso totale pattuito, "
    u"l'importo della singola rata, la modalità di frazionamento e con quanti giorni di preavviso "
    u"si desidera essere avvisati; il pulsante con il segnale di pericolo visualizza e stampa "
    u"l'elenco dei contratti in scadenza o scaduti."_s,
    u"Il pulsante Allega file collega a ogni scheda fino a tre file di qualsiasi tipo, per "
    u"esempio il contratto di assunzione o la scansione di un documento di riconoscimento."_s,
    u"Per inserire una nuova scheda premere Nuovo, compilare i campi e premere Salva; alcuni "
    u"campi sono obbligatori. Per modificare una scheda richiamarla, apportare le modifiche e "
    u"premere Salva. Le schede si richiamano con la ricerca oppure con i pulsanti freccia "
    u"(precedente, successiva, prima e ultima)."_s,
    u"Gli appositi pulsanti verificano il codice fiscale, il numero della carta di credito, "
    u"l'IBAN e la partita IVA; per una partita IVA corretta viene indicato l'ufficio provinciale "
    u"che l'ha rilasciata. Il pulsante accanto al campo E-mail avvia il programma di posta "
    u"elettronica del computer con il destinatario già compilato."_s,
    u"Trova ricerca le schede in archivio con chiavi parziali (una o più parole consecutive "
    u"contenute nei campi) e con uno o più filtri contemporaneamente, per esempio tutti i "
    u"lavoratori con determinate note o disponibili in certi giorni od orari; ogni elenco di "
    u"risultati può essere stampato."_s,
    u"L'intero archivio dei lavoratori può essere esportato in Microsoft Excel e ogni singola "
    u"scheda può essere stampata su carta."_s,
};

// Seven paragraphs in a fixed order: index 0 introduces both reports, 1–2 describe the pay summary
// and 3–6 the charts. Help cuts the summary and chart helps out of this list by index, so adding,
// removing or moving a paragraph shifts both slices.
const QStringList kPayParagraphs = {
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

// The two exports differ only in what they write; opening and saving the
// file are told in the same words.
const QString kExportSuites =
    u" in un foglio di lavoro che può essere aperto da qualsiasi programma in grado di gestire i "
    u"file con estensione .XLS, per esempio Microsoft Excel, LibreOffice Calc o Gnumeric."_s;
// Shared word for word by the worker archive export and the register export, as their second
// paragraph.
const QString kExportCreate =
    u"Una volta aperta la finestra con la griglia dei dati, un clic sull'icona del foglio di "
    u"calcolo crea immediatamente un file .XLS con le schede presenti in archivio, che può essere "
    u"aperto subito rispondendo Sì alla domanda successiva."_s;
const QString kExportSave =
    u"Il file può quindi essere salvato su disco con il nome desiderato."_s;

// Builds the overview in 32 paragraphs: an introduction, the register help with the reporting
// paragraph added, the whole worker and pay lists, then closing notes on export, network use,
// access, USB use and ease of use.
HelpEntry MakeOverview()
{
    QStringList p;
    p << u"Quirendola è il software che consente di registrare le prestazioni lavorative "
         u"giornaliere e di calcolare rapidamente i compensi spettanti ai dipendenti sulla base "
         u"delle ore lavorate, con riepiloghi su qualsiasi intervallo dell'anno solare e grafici "
         u"statistici delle rimunerazioni mensili."_s;
    // The leading space in kRegisterIntro completes this subject into a full sentence.
    p << u"L'applicazione Registrazione lavori"_s + kRegisterIntro;
    p << kRegisterPay << kRegisterNew;
    p << u"I dati del lavoratore"_s + kRegisterImport;
    // Same order as in MakeRegister. kRegisterBreak and kRegisterOtherDay depend on following
    // kRegisterTwoShifts.
    p << kRegisterTwoShifts << kRegisterBreak << kRegisterOtherDay << kRegisterFind
      << kRegisterIncomplete;
    // Found only in the overview. It sits between the incomplete-work paragraph and the export
    // paragraph, which is the only ordering difference from the register help.
    p << u"Un'apposita funzione visualizza i compensi percepiti dai lavoratori in qualsiasi "
         u"intervallo di tempo, e il programma stampa i grafici statistici delle rimunerazioni "
         u"mensili."_s;
    p << kRegisterExportPrint;
    // Streaming a QStringList into p appends each of its paragraphs separately, not one joined
    // string.
    p << kWorkerParagraphs;
    p << kPayParagraphs;
    p << u"Tutti gli archivi possono essere esportati in un file di Microsoft Excel, che può "
         u"essere aperto da qualsiasi programma in grado di gestire i file con estensione .XLS."_s;
    p << u"Il programma può essere utilizzato in una rete locale per condividere gli archivi tra "
         u"più postazioni di lavoro."_s;
    p << u"L'accesso al programma è protetto da una password che l'utente può modificare in "
         u"qualsiasi momento. Per il primo accesso utilizzare la password \"pianoforteblue\", da "
         u"digitare senza le virgolette."_s;
    p << u"Quirendola funziona anche da una chiavetta USB: è sufficiente copiarvi la cartella del "
         u"programma. Copiare la cartella è anche il modo più rapido per conservare una copia di "
         u"sicurezza di tutti gli archivi."_s;
    p << u"Quirendola tiene traccia dei lavoratori e delle loro prestazioni per calcolare i "
         u"compensi dovuti e, grazie alla sua semplicità, non richiede praticamente alcun periodo "
         u"di apprendimento."_s;
    return {u"Uno sguardo a Quirendola."_s, p};
}

// Ten paragraphs: the overview's register run without the reporting paragraph, with the program's
// name and "dipendente" as the openings.
HelpEntry MakeRegister()
{
    return {u"Applicazione Registrazione lavori."_s,
            {u"Quirendola"_s + kRegisterIntro, kRegisterPay, kRegisterNew,
             u"I dati del dipendente"_s + kRegisterImport, kRegisterTwoShifts, kRegisterBreak,
             kRegisterOtherDay, kRegisterFind, kRegisterIncomplete, kRegisterExportPrint}};
}

} // namespace

const HelpEntry& Help(HelpTopic topic)
{
    // Function-local statics are built when control first passes their declarations. All of them
    // come before the switch, so the first call builds all eight entries, whatever topic it asks
    // for. C++ makes that first initialisation thread-safe.
    static const HelpEntry overview = MakeOverview();
    static const HelpEntry worker{u"Applicazione Anagrafica lavoratori."_s, kWorkerParagraphs};
    static const HelpEntry workerExport{
        u"Esportazione archivio lavoratori in Microsoft Excel."_s,
        {u"Il pulsante Esporta scrive i dati anagrafici di tutti i lavoratori"_s + kExportSuites,
         kExportCreate, kExportSave}};
    // Built once here and shared by two windows, since the Register topic serves both.
    static const HelpEntry registerHelp = MakeRegister();
    static const HelpEntry registerExport{
        u"Esportazione registro lavori in Microsoft Excel."_s,
        {u"Il pulsante Esporta scrive il registro annuale delle prestazioni lavorative"_s + kExportSuites,
         kExportCreate, kExportSave}};
    static const HelpEntry payMenu{u"Riepilogo compensi e statistiche rimunerazioni mensili."_s,
                                   kPayParagraphs};
    // mid(1, 2) takes paragraphs 1 and 2, the summary's. mid(3, 4) takes paragraphs 3 to 6, the
    // charts'. Both leave out paragraph 0, which introduces the two reports together.
    static const HelpEntry paySummary{u"Applicazione Riepilogo compensi."_s, kPayParagraphs.mid(1, 2)};
    static const HelpEntry payCharts{u"Grafici statistici rimunerazioni mensili."_s,
                                     kPayParagraphs.mid(3, 4)};
    // Each enumerator has its own case and there is no default, so a compiler can warn when a new
    // topic is added without an entry.
    switch (topic) {
    case HelpTopic::Overview: return overview;
    case HelpTopic::WorkerCard: return worker;
    case HelpTopic::WorkerExport: return workerExport;
    case HelpTopic::Register: return registerHelp;
    case HelpTopic::RegisterExport: return registerExport;
    case HelpTopic::PayMenu: return payMenu;
    case HelpTopic::PaySummary: return paySummary;
    case HelpTopic::PayCharts: return payCharts;
    }
    // Reached only by a value outside the enum, for example an integer cast to HelpTopic. Such a
    // value gets the overview.
    return overview;
}

// With a single paragraph the text is returned unchanged. An empty list gives an empty string.
QString HelpText(const QStringList& paragraphs) { return paragraphs.join(u"\r\n\r\n"_s); }

// The manual's order differs from the enum's: both export helps come last, after the pay menu.
QList<HelpTopic> ManualTopics()
{
    return {HelpTopic::Overview, HelpTopic::WorkerCard, HelpTopic::Register, HelpTopic::PayMenu,
            HelpTopic::WorkerExport, HelpTopic::RegisterExport};
}
