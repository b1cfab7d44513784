/*
 * The worker card window. It builds a panel of fixed size inside a maximised window: a toolbar, a
 * left section of personal, contact and bank fields, a right section of document and contract
 * fields, and six hidden labels that hold the attachments. Each control is stored in m_controls at
 * the index of its WorkerField, so filling, blanking and reading the card are loops over that
 * array, and the tab order and the Return chain follow the same order. A FieldBehaviour adds
 * highlights, length limits, case rules, key filters and hints, and reports each field that is
 * left so that the two amounts can be normalised. Saving runs the checks first and then builds a
 * record for SaveCard.
 */
#include "workers/TfrmIstruttori.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/CardLook.h"
#include "common/CardWindow.h"
#include "common/CoreServices.h"
#include "common/FieldBehaviour.h"
#include "common/PictureButton.h"
#include "common/RecordLayout.h"
#include "common/Services.h"
#include "common/TextRules.h"
#include "shell/TMisc.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "workers/Attachments.h"
#include "workers/CheckWindow.h"
#include "workers/TfrmAllegaCartella.h"
#include "workers/TfrmAnteprimaIstruttore.h"
#include "workers/TfrmDaRinnovare.h"
#include "workers/TfrmExpIstruttori.h"
#include "workers/TfrmStampaIstruttore.h"
#include "workers/TfrmTrovaIstruttori.h"
#include "workers/WorkerCard.h"

using namespace Qt::Literals::StringLiterals;

// The due list and the search window load a picked worker through this pointer, so it must point
// at the live card.
TfrmIstruttori* frmIstruttori = nullptr;

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays outside the anonymous
// one below. It makes the ":/register/" and ":/workers/" images available before any picture is
// built.
static void initWorkerResources()
{
    Q_INIT_RESOURCE(register);
    Q_INIT_RESOURCE(workers);
}

namespace {

// The panel keeps this size whatever the size of the window, and the frame around it centres it.
constexpr int kPanelWidth = 995;
constexpr int kPanelHeight = 692;
// The left section takes most of the room between the two: its tax code and
// card number lines must show a whole code and 30 digits in the bold font
// beside their other fields. The right one keeps room for a whole date.
constexpr int kLeftWidth = 680;
// The left width plus the right width is 962 px. The panel is 995 px wide and the body's margins
// take 24 px, so about 9 px remain for the stretch between the sections.
constexpr int kRightWidth = 282;
// The height of every edit and province list, and so of every line in the sections.
constexpr int kFieldHeight = 24;
// A date "00/00/0000" whole in the bold font, with the caret.
constexpr int kDateWidth = 110;

// The bold 12-point face of the fields and of the position label. The SansSerif hint picks a
// fallback where Verdana is absent.
QFont fieldFont()
{
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

// The regular 8-point face of every caption.
QFont labelFont()
{
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// Builds one card field. AlignVCenter is always added, so a caller only picks the horizontal side:
// dates and sex are centred and amounts are right-aligned.
QLineEdit* makeEdit(QWidget* parent, const QString& name, Qt::Alignment align = Qt::AlignLeft)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(fieldFont());
    edit->setFixedHeight(kFieldHeight);
    edit->setAlignment(align | Qt::AlignVCenter);
    // No padding inside the outline: the edit keeps its own 2 px margin, and
    // every pixel more goes to the text.
    edit->setStyleSheet(u"QLineEdit { background-color: #ffffff; color: #000080; border: 1px solid #87ceeb; padding: 0px; }"_s);
    return edit;
}

// An editable list of province codes: free text or a pick, no item chosen
// until the user picks one.
QComboBox* makeProvince(QWidget* parent, const QString& name)
{
    // NoInsert keeps typed codes out of the list, and with no completer, typing never jumps to a
    // listed code. The current index of -1 and the empty edit text are what leave the box blank
    // instead of showing the first code.
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(ProvinceCodes());
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    combo->setFont(fieldFont());
    combo->lineEdit()->setFont(fieldFont());
    combo->lineEdit()->setStyleSheet(u"QLineEdit { color: #000080; }"_s);
    combo->setFixedHeight(kFieldHeight);
    combo->setFixedWidth(66);
    combo->setMaxVisibleItems(16);
    return combo;
}

QLabel* makeLabel(QWidget* parent, const QString& text, bool red = false)
{
    // Plain text, so that no caption is read as rich text. The red variant marks the two deadline
    // lines of the right section.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(labelFont());
    label->setStyleSheet(red ? u"QLabel { color: #cc0000; }"_s : u"QLabel { color: #000000; }"_s);
    return label;
}

// One line of a section: labels and controls side by side. A control given a
// stretch grows with the line; the others keep their width.
struct Item
{
    QWidget* widget;
    int stretch = 0;
};

QHBoxLayout* line(const QList<Item>& items)
{
    // The row has no parent yet; it gets one when a section's column adds it.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (const Item& item : items)
        row->addWidget(item.widget, item.stretch);
    return row;
}

} // namespace

// Resources come first so that the pictures find their images. applyFieldBehaviour must follow
// buildControls, because it uses m_controls and m_behaviour, which buildControls fills.
TfrmIstruttori::TfrmIstruttori(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    initWorkerResources();
    setObjectName(u"frmIstruttori"_s);
    setWindowTitle(u" Quirendola - Anagrafica lavoratori"_s);
    buildControls();
    applyFieldBehaviour();
}

void TfrmIstruttori::buildControls()
{
    setStyleSheet(u"TfrmIstruttori { background-color: #dfe8f1; }"_s);
    // Without this attribute a class derived from QWidget does not paint the background given by
    // its style sheet.
    setAttribute(Qt::WA_StyledBackground, true);

    // No margins or spacing: the frame fills the window above the hint bar.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The frame of the window, with the panel in its middle.
    QFrame* frame = MakeNamedFrame(this, u"shpCornice"_s, u"background-color: #dfe8f1;"_s);
    auto* centre = new QGridLayout(frame);
    centre->setContentsMargins(0, 0, 0, 0);
    QFrame* panel = MakeNamedFrame(frame, u"pnlScheda"_s,
                                   u"background-color: #c9d9ea; border: 1px solid #9fb3c8; border-radius: 6px;"_s);
    panel->setFixedSize(kPanelWidth, kPanelHeight);
    // Because of AlignCenter the fixed panel sits in the middle of the maximised frame and is not
    // stretched.
    centre->addWidget(panel, 0, 0, Qt::AlignCenter);
    // Stretch 1 gives the frame all the spare height. The hint bar, added last, keeps only its own
    // height.
    outer->addWidget(frame, 1);

    auto* body = new QVBoxLayout(panel);
    body->setContentsMargins(12, 8, 12, 10);
    body->setSpacing(8);

    // Toolbar: white groups of pictures from left to right.
    auto* tools = new QHBoxLayout;
    tools->setSpacing(8);
    QList<QFrame*> groups;
    // Each group is a white, rounded frame on the panel with its members in a row. It is collected
    // in groups so that a click on it empties the hint bar.
    auto group = [&](const QString& name, const QList<QWidget*>& members) {
        QFrame* g = MakeNamedFrame(panel, name, u"background-color: #ffffff; border: 1px solid #9fb3c8; border-radius: 4px;"_s);
        auto* row = new QHBoxLayout(g);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(4);
        for (QWidget* m : members)
            row->addWidget(m);
        tools->addWidget(g);
        groups.append(g);
    };
    cmdNuovo = MakeCardPicture(panel, u"cmdNuovo"_s, u":/register/nuovo.png"_s, 32);
    cmdSalva = MakeCardPicture(panel, u"cmdSalva"_s, u":/register/salva.png"_s, 32);
    cmdTrova = MakeCardPicture(panel, u"cmdTrova"_s, u":/register/trova.png"_s, 32);
    cmdFile = MakeCardPicture(panel, u"cmdFile"_s, u":/register/file.png"_s, 32);
    cmdAnteprima = MakeCardPicture(panel, u"cmdAnteprima"_s, u":/workers/anteprima.png"_s, 32);
    cmdStampa = MakeCardPicture(panel, u"cmdStampa"_s, u":/register/stampa.png"_s, 32);
    cmdPrimo = MakeCardPicture(panel, u"cmdPrimo"_s, u":/register/primo.png"_s, 32);
    cmdIndietro = MakeCardPicture(panel, u"cmdIndietro"_s, u":/register/indietro.png"_s, 32);
    // Shows the record number of the card on screen. BrowseCard and SaveCard are given it, and
    // blankCard empties it.
    lblPosizione = new QLabel(panel);
    lblPosizione->setObjectName(u"lblPosizione"_s);
    lblPosizione->setTextFormat(Qt::PlainText);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setMinimumWidth(64);
    QFont bold = fieldFont();
    lblPosizione->setFont(bold);
    // border: none keeps the number unframed among the pictures of its group.
    lblPosizione->setStyleSheet(u"QLabel { color: #000080; border: none; }"_s);
    cmdAvanti = MakeCardPicture(panel, u"cmdAvanti"_s, u":/register/avanti.png"_s, 32);
    cmdUltimo = MakeCardPicture(panel, u"cmdUltimo"_s, u":/register/ultimo.png"_s, 32);
    cmdEsporta = MakeCardPicture(panel, u"cmdEsporta"_s, u":/register/esporta.png"_s, 32);
    cmdScaduti = MakeCardPicture(panel, u"cmdScaduti"_s, u":/workers/scaduti.png"_s, 32);
    cmdGuida = MakeCardPicture(panel, u"cmdGuida"_s, u":/register/guida.png"_s, 32);
    cmdEsci = MakeCardPicture(panel, u"cmdEsci"_s, u":/register/esci.png"_s, 32);
    group(u"shpArchivio"_s, {cmdNuovo, cmdSalva, cmdTrova});
    group(u"shpAllegati"_s, {cmdFile});
    group(u"shpStampa"_s, {cmdAnteprima, cmdStampa});
    group(u"shpNavigazione"_s, {cmdPrimo, cmdIndietro, lblPosizione, cmdAvanti, cmdUltimo});
    group(u"shpEsporta"_s, {cmdEsporta, cmdScaduti});
    // The stretch pushes the help and exit group to the right edge of the toolbar.
    tools->addStretch(1);
    group(u"shpEsci"_s, {cmdGuida, cmdEsci});
    body->addLayout(tools);

    // The card: personal data on the left, document and contract on the right.
    auto* card = new QHBoxLayout;
    // The sections keep their fixed widths at the two edges, with the stretch between them.
    card->setSpacing(0);
    const QString sectionStyle = u"background-color: #ffffff; border: 1px solid #9fb3c8; border-radius: 4px;"_s;
    QFrame* left = MakeNamedFrame(panel, u"shpAnagrafica"_s, sectionStyle);
    left->setFixedWidth(kLeftWidth);
    QFrame* right = MakeNamedFrame(panel, u"shpContratto"_s, sectionStyle);
    right->setFixedWidth(kRightWidth);
    card->addWidget(left);
    card->addStretch(1);
    card->addWidget(right);
    // Stretch 1: the card takes all the height of the panel left under the toolbar.
    body->addLayout(card, 1);

    QList<QFrame*> bars;
    auto bar = [&](QWidget* section, const QString& name) {
        // A 4 px blue divider inside a section. It is kept in bars so that a click on it also
        // empties the hint bar.
        QFrame* b = MakeNamedFrame(section, name, u"background-color: #3030dd; border: none; border-radius: 0px;"_s);
        b->setFixedHeight(4);
        bars.append(b);
        return b;
    };
    // Rows far enough apart that a field's highlight, 4 px larger all round,
    // never reaches the next row.
    auto column = [](QWidget* section) {
        auto* box = new QVBoxLayout(section);
        box->setContentsMargins(10, 10, 10, 10);
        box->setSpacing(9);
        return box;
    };

    // Left section.
    txtCognome = makeEdit(left, u"txtCognome"_s);
    txtNome = makeEdit(left, u"txtNome"_s);
    txtCodFisc = makeEdit(left, u"txtCodFisc"_s);
    btnCodFisc = MakeCardPicture(left, u"btnCodFisc"_s, u":/register/codfisc.png"_s, 20);
    txtSesso = makeEdit(left, u"txtSesso"_s, Qt::AlignHCenter);
    // Room for a single letter.
    txtSesso->setFixedWidth(30);
    txtDataNasc = makeEdit(left, u"txtDataNasc"_s, Qt::AlignHCenter);
    txtDataNasc->setFixedWidth(kDateWidth);
    txtComuneNasc = makeEdit(left, u"txtComuneNasc"_s);
    txtProvNasc = makeProvince(left, u"txtProvNasc"_s);
    txtIva = makeEdit(left, u"txtIva"_s);
    txtIva->setFixedWidth(136);
    btnIva = MakeCardPicture(left, u"btnIva"_s, u":/workers/codice.png"_s, 20);
    txtIndirizzo = makeEdit(left, u"txtIndirizzo"_s);
    txtCap = makeEdit(left, u"txtCap"_s);
    txtCap->setFixedWidth(70);
    txtComuneRes = makeEdit(left, u"txtComuneRes"_s);
    txtProvRes = makeProvince(left, u"txtProvRes"_s);
    txtStato = makeEdit(left, u"txtStato"_s);
    txtFamiliari = makeEdit(left, u"txtFamiliari"_s);
    txtRecapito = makeEdit(left, u"txtRecapito"_s);
    txtTelCasa = makeEdit(left, u"txtTelCasa"_s);
    txtTelCel = makeEdit(left, u"txtTelCel"_s);
    txtTelUff = makeEdit(left, u"txtTelUff"_s);
    txtFax = makeEdit(left, u"txtFax"_s);
    txtEmail = makeEdit(left, u"txtEmail"_s);
    btnEmail = MakeCardPicture(left, u"btnEmail"_s, u":/workers/email.png"_s, 20);
    txtQualifiche = makeEdit(left, u"txtQualifiche"_s);
    txtProfessione = makeEdit(left, u"txtProfessione"_s);
    txtIban = makeEdit(left, u"txtIban"_s);
    btnIban = MakeCardPicture(left, u"btnIban"_s, u":/workers/iban.png"_s, 20);
    txtIntestatario = makeEdit(left, u"txtIntestatario"_s);
    txtBanca = makeEdit(left, u"txtBanca"_s);
    txtCarta = makeEdit(left, u"txtCarta"_s);
    btnCarta = MakeCardPicture(left, u"btnCarta"_s, u":/workers/carta.png"_s, 20);
    txtScadeCarta = makeEdit(left, u"txtScadeCarta"_s, Qt::AlignHCenter);
    txtScadeCarta->setFixedWidth(kDateWidth);
    txtProdotti = makeEdit(left, u"txtProdotti"_s);
    txtPagamento = makeEdit(left, u"txtPagamento"_s);
    txtNote = makeEdit(left, u"txtNote"_s);

    auto lbl = [](QWidget* section, const QString& text) { return makeLabel(section, text); };
    // Each line is made of captions and fields. A field with stretch 1 shares the spare width of
    // its line, and the e-mail, with stretch 2, takes twice the share of the fax beside it.
    QVBoxLayout* l = column(left);
    l->addLayout(line({{lbl(left, u"Cognome:"_s)}, {txtCognome, 1}, {lbl(left, u"Nome:"_s)}, {txtNome, 1}}));
    l->addLayout(line({{lbl(left, u"Codice fiscale:"_s)}, {txtCodFisc, 1}, {btnCodFisc}, {lbl(left, u"Sesso:"_s)},
                       {txtSesso}, {lbl(left, u"Data di nascita:"_s)}, {txtDataNasc}}));
    l->addLayout(line({{lbl(left, u"Comune di nascita:"_s)}, {txtComuneNasc, 1}, {lbl(left, u"Prov."_s)},
                       {txtProvNasc}, {lbl(left, u"Partita IVA:"_s)}, {txtIva}, {btnIva}}));
    l->addWidget(bar(left, u"shpBarra1"_s));
    l->addLayout(line({{lbl(left, u"Via e numero civico:"_s)}, {txtIndirizzo, 1}, {lbl(left, u"CAP:"_s)}, {txtCap}}));
    l->addLayout(line({{lbl(left, u"Comune di residenza:"_s)}, {txtComuneRes, 1}, {lbl(left, u"Prov."_s)},
                       {txtProvRes}, {lbl(left, u"Stato civile:"_s)}, {txtStato, 1}}));
    l->addLayout(line({{lbl(left, u"Giorni e orari disponibilità:"_s)}, {txtFamiliari, 1}}));
    l->addLayout(line({{lbl(left, u"Telefono preferenziale:"_s)}, {txtRecapito, 1}, {lbl(left, u"Tel. casa:"_s)},
                       {txtTelCasa, 1}}));
    l->addLayout(line({{lbl(left, u"Tel. cellulare:"_s)}, {txtTelCel, 1}, {lbl(left, u"Tel. ufficio:"_s)},
                       {txtTelUff, 1}}));
    // The e-mail button sits after the field, so it keeps its width while the field grows.
    l->addLayout(line({{lbl(left, u"Fax:"_s)}, {txtFax, 1}, {lbl(left, u"E-mail:"_s)}, {txtEmail, 2}, {btnEmail}}));
    l->addWidget(bar(left, u"shpBarra2"_s));
    l->addLayout(line({{lbl(left, u"Qualifica principale:"_s)}, {txtQualifiche, 1}}));
    l->addLayout(line({{lbl(left, u"Altri titoli:"_s)}, {txtProfessione, 1}}));
    l->addLayout(line({{lbl(left, u"IBAN:"_s)}, {txtIban, 1}, {btnIban}}));
    l->addLayout(line({{lbl(left, u"Intestatario C/C:"_s)}, {txtIntestatario, 1}, {lbl(left, u"Banca:"_s)},
                       {txtBanca, 1}}));
    l->addLayout(line({{lbl(left, u"Carta di credito n."_s)}, {txtCarta, 1}, {btnCarta},
                       {lbl(left, u"Scadenza:"_s)}, {txtScadeCarta}}));
    l->addLayout(line({{lbl(left, u"Equipaggiamento assegnato:"_s)}, {txtProdotti, 1}}));
    l->addLayout(line({{lbl(left, u"Modalità di pagamento:"_s)}, {txtPagamento, 1}}));
    l->addLayout(line({{lbl(left, u"Note:"_s)}, {txtNote, 1}}));
    l->addStretch(1);

    // Right section: one field a line, labels in one column.
    txtTipoDoc = makeEdit(right, u"txtTipoDoc"_s);
    txtNumDoc = makeEdit(right, u"txtNumDoc"_s);
    txtEnteRil = makeEdit(right, u"txtEnteRil"_s);
    txtDataRil = makeEdit(right, u"txtDataRil"_s, Qt::AlignHCenter);
    txtDataSca = makeEdit(right, u"txtDataSca"_s, Qt::AlignHCenter);
    txtCodice = makeEdit(right, u"txtCodice"_s);
    txtCategoria = makeEdit(right, u"txtCategoria"_s);
    txtZona = makeEdit(right, u"txtZona"_s);
    txtAcquisto = makeEdit(right, u"txtAcquisto"_s);
    txtDecorrenza = makeEdit(right, u"txtDecorrenza"_s, Qt::AlignHCenter);
    txtScadenza = makeEdit(right, u"txtScadenza"_s, Qt::AlignHCenter);
    txtPreavviso = makeEdit(right, u"txtPreavviso"_s, Qt::AlignHCenter);
    txtTotale = makeEdit(right, u"txtTotale"_s, Qt::AlignRight);
    txtFrazionamento = makeEdit(right, u"txtFrazionamento"_s);
    txtRata = makeEdit(right, u"txtRata"_s, Qt::AlignRight);

    // One field per line, with the captions in a single column.
    QVBoxLayout* r = column(right);
    auto pair = [&](const QString& text, QLineEdit* edit, bool red = false) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        QLabel* label = makeLabel(right, text, red);
        // A fixed width, so that every field of the right section starts at the same x.
        label->setFixedWidth(124);
        row->addWidget(label);
        row->addWidget(edit, 1);
        r->addLayout(row);
    };
    pair(u"Tipo di documento:"_s, txtTipoDoc);
    pair(u"Numero:"_s, txtNumDoc);
    pair(u"Ente di rilascio:"_s, txtEnteRil);
    pair(u"Data di rilascio:"_s, txtDataRil);
    pair(u"Data di scadenza:"_s, txtDataSca);
    r->addWidget(bar(right, u"shpBarra3"_s));
    pair(u"Mansione:"_s, txtCodice);
    pair(u"Categoria:"_s, txtCategoria);
    pair(u"Livello:"_s, txtZona);
    pair(u"Tipo contratto:"_s, txtAcquisto);
    r->addWidget(bar(right, u"shpBarra4"_s));
    pair(u"Data assunzione:"_s, txtDecorrenza);
    // These two deadline lines get red captions.
    pair(u"Prossima scadenza:"_s, txtScadenza, true);
    pair(u"Giorni di preavviso:"_s, txtPreavviso, true);
    // The amounts take the section's whole width, so that an amount of 15
    // characters shows whole; their label stands above them.
    auto wide = [&](const QString& text, QLineEdit* edit) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(makeLabel(right, text));
        box->addWidget(edit);
        r->addLayout(box);
    };
    wide(u"Compenso totale: €"_s, txtTotale);
    pair(u"Frazionamento:"_s, txtFrazionamento);
    wide(u"Importo rata: €"_s, txtRata);
    r->addStretch(1);

    // Hint bar.
    panInfo = MakeHintBar(this, u"Pronto per salvare una nuova scheda..."_s);
    outer->addWidget(panInfo);

    // Never shown. They hold the three attachment paths and descriptions, which the attachment
    // window reads and writes, and they come last in m_controls so that they load and save with
    // the rest of the card.
    lblFile01 = MakeHiddenLabel(this, u"lblFile01"_s);
    lblFile02 = MakeHiddenLabel(this, u"lblFile02"_s);
    lblFile03 = MakeHiddenLabel(this, u"lblFile03"_s);
    lblDesc01 = MakeHiddenLabel(this, u"lblDesc01"_s);
    lblDesc02 = MakeHiddenLabel(this, u"lblDesc02"_s);
    lblDesc03 = MakeHiddenLabel(this, u"lblDesc03"_s);

    // Design texts.
    txtPreavviso->setText(u"0"_s);
    txtTotale->setText(u"0,00"_s);
    txtRata->setText(u"0,00"_s);

    // The order must match WorkerField: the entry at index i is the control of record field i. The
    // loops up to WorkerField::Count and up to File01 depend on this. The 45 visible fields come
    // first and the six hidden labels follow.
    m_controls = {
        txtCognome, txtNome, txtCodFisc, txtSesso, txtDataNasc, txtComuneNasc, txtProvNasc, txtIva,
        txtIndirizzo, txtCap, txtComuneRes, txtProvRes, txtStato, txtFamiliari, txtRecapito, txtTelCasa,
        txtTelCel, txtTelUff, txtFax, txtEmail, txtQualifiche, txtProfessione, txtIban, txtIntestatario,
        txtBanca, txtCarta, txtScadeCarta, txtProdotti, txtPagamento, txtNote, txtTipoDoc, txtNumDoc,
        txtEnteRil, txtDataRil, txtDataSca, txtCodice, txtCategoria, txtZona, txtAcquisto, txtDecorrenza,
        txtScadenza, txtPreavviso, txtTotale, txtFrazionamento, txtRata, lblFile01, lblFile02, lblFile03,
        lblDesc01, lblDesc02, lblDesc03,
    };

    // The record order is the tab order.
    for (int field = 1; field < WorkerField::File01; ++field)
        setTabOrder(m_controls[field - 1], m_controls[field]);

    // A table of each picture and its handler, connected in a single loop through the member
    // pointers.
    const struct
    {
        PictureButton* button;
        void (TfrmIstruttori::*handler)();
    } clicks[] = {
        {cmdNuovo, &TfrmIstruttori::cmdNuovoClick},       {cmdSalva, &TfrmIstruttori::cmdSalvaClick},
        {cmdTrova, &TfrmIstruttori::cmdTrovaClick},       {cmdFile, &TfrmIstruttori::cmdFileClick},
        {cmdAnteprima, &TfrmIstruttori::cmdAnteprimaClick}, {cmdStampa, &TfrmIstruttori::cmdStampaClick},
        {cmdPrimo, &TfrmIstruttori::cmdPrimoClick},       {cmdIndietro, &TfrmIstruttori::cmdIndietroClick},
        {cmdAvanti, &TfrmIstruttori::cmdAvantiClick},     {cmdUltimo, &TfrmIstruttori::cmdUltimoClick},
        {cmdEsporta, &TfrmIstruttori::cmdEsportaClick},   {cmdScaduti, &TfrmIstruttori::cmdScadutiClick},
        {cmdGuida, &TfrmIstruttori::cmdGuidaClick},       {cmdEsci, &TfrmIstruttori::cmdEsciClick},
        {btnCodFisc, &TfrmIstruttori::btnCodFiscClick},   {btnIva, &TfrmIstruttori::btnIvaClick},
        {btnEmail, &TfrmIstruttori::btnEmailClick},       {btnIban, &TfrmIstruttori::btnIbanClick},
        {btnCarta, &TfrmIstruttori::btnCartaClick},
    };
    // Each clicked signal is connected to the handler in its row of the table.
    for (const auto& c : clicks)
        connect(c.button, &PictureButton::clicked, this, c.handler);

    // Backgrounds that empty the hint bar: the window, its frame and panel,
    // the toolbar groups, both sections and their blue bars.
    m_behaviour = new FieldBehaviour(this);
    // The hint bar receives the hints set in applyFieldBehaviour and is emptied by clicks on the
    // backgrounds below.
    m_behaviour->setHintBar(panInfo);
    QList<QWidget*> backgrounds = {this, frame, panel, left, right};
    for (QFrame* g : groups)
        backgrounds.append(g);
    for (QFrame* b : bars)
        backgrounds.append(b);
    for (QWidget* w : backgrounds)
        m_behaviour->addBackground(w);
}

void TfrmIstruttori::applyFieldBehaviour()
{
    // Only the fields before File01 get a highlight, a typing limit and a Return successor; the
    // hidden labels stay out. With 45 such fields, Return in field 44 leads to (44 + 1) % 45 = 0,
    // which is txtCognome.
    for (int field = 0; field < WorkerField::File01; ++field) {
        QWidget* control = m_controls[field];
        m_behaviour->addHighlight(control);
        m_behaviour->setMaxTyped(control, WorkerEditLength(field));
        // The chain is closed: Return in the last field goes back to the first.
        m_behaviour->setSuccessor(control, m_controls[(field + 1) % WorkerField::File01]);
    }
    // Codes, sex and province abbreviations are upper-cased and trimmed. The e-mail is only
    // trimmed, so its case stays as typed.
    for (QWidget* field : {static_cast<QWidget*>(txtCodFisc), static_cast<QWidget*>(txtSesso),
                           static_cast<QWidget*>(txtProvNasc), static_cast<QWidget*>(txtIban),
                           static_cast<QWidget*>(txtProvRes)})
        m_behaviour->setCaseRule(field, CaseRule::UpperAndTrim);
    m_behaviour->setCaseRule(txtEmail, CaseRule::TrimOnly);
    // The VAT number, card number and notice days accept digits only. The two amounts also accept
    // the comma, which is the decimal sign of their "0,00" form.
    for (QLineEdit* field : {txtIva, txtCarta, txtPreavviso})
        m_behaviour->setKeyFilter(field, KeyFilter::Digits);
    for (QLineEdit* field : {txtTotale, txtRata})
        m_behaviour->setKeyFilter(field, KeyFilter::DigitsAndComma);

    m_behaviour->setHints({
        {cmdNuovo, u"Prepara la schermata per la registrazione di una nuova scheda."_s},
        {cmdSalva, u"Salva la scheda corrente in archivio."_s},
        {cmdTrova, u"Trova una scheda in archivio."_s},
        {cmdFile, u"Allega file alla scheda corrente."_s},
        {cmdAnteprima, u"Visualizza l'anteprima di stampa della scheda corrente."_s},
        {cmdStampa, u"Stampa la scheda corrente."_s},
        {cmdPrimo, u"Visualizza la prima scheda in archivio."_s},
        {cmdIndietro, u"Visualizza la scheda precedente in archivio."_s},
        {cmdAvanti, u"Visualizza la scheda successiva in archivio."_s},
        {cmdUltimo, u"Visualizza l'ultima scheda in archivio."_s},
        {cmdEsporta, u"Esporta le schede in archivio in un file di Microsoft Excel."_s},
        {cmdScaduti, u"Visualizza il riepilogo dei contratti in scadenza o scaduti."_s},
        {cmdGuida, u"Visualizza la guida in linea."_s},
        {cmdEsci, u"Esci da questa schermata di lavoro."_s},
        {btnCodFisc, u"Controlla il codice fiscale."_s},
        {btnIva, u"Controlla il numero di partita IVA."_s},
        {btnEmail, u"Invia una e-mail all'indirizzo indicato."_s},
        {btnIban, u"Controlla l'IBAN."_s},
        {btnCarta, u"Controlla il numero di carta di credito."_s},
    });

    // Connected last, once every field the signal can report has its behaviour.
    connect(m_behaviour, &FieldBehaviour::fieldExited, this, &TfrmIstruttori::fieldExit);
}

void TfrmIstruttori::fieldExit(QWidget* field)
{
    // The highlight is already hidden; the money fields then normalise, except
    // an amount still as loaded: passing through it must not turn a stored
    // "1.500,00" into "0,00".
    if (field == txtTotale || field == txtRata) {
        auto* edit = static_cast<QLineEdit*>(field);
        // The WorkerField index tells AmountAsLoaded which remembered amount to compare.
        const int amount = field == txtTotale ? WorkerField::Totale : WorkerField::Rata;
        // cardTexts reads every control, so the comparison sees the text the user has just left.
        if (!AmountAsLoaded(cardTexts(), m_loadedAmounts, amount))
            edit->setText(WorkerMoneyText(edit->text()));
    }
}

WorkerCardTexts TfrmIstruttori::cardTexts() const
{
    // Reads all WorkerField::Count controls in record order, including the hidden labels with the
    // attachments.
    WorkerCardTexts card;
    for (int field = 0; field < WorkerField::Count; ++field)
        card[field] = CardControlText(m_controls[field]);
    return card;
}

void TfrmIstruttori::LoadWorkerCard(const Record& record, qint64 number)
{
    // Fills every control, the hidden labels included, from the record. The search and due windows
    // call this too, through the global pointer.
    const WorkerCardTexts card = WorkerCardFromRecord(record);
    for (int field = 0; field < WorkerField::Count; ++field)
        SetCardControlText(m_controls[field], card[field]);
    // What the controls show, which is what a later save compares.
    m_loadedAmounts = AmountsAsLoaded(record, cardTexts());
    // The record number goes into the position label, which later browsing and saving read.
    lblPosizione->setText(QString::number(number));
}

// Starts a new card: every field and attachment is empty, the start date and the next deadline are
// today, the notice is 0 and the amounts are 0,00.
void TfrmIstruttori::blankCard()
{
    // Emptying a province list also leaves no item of it chosen.
    for (int field = 0; field < WorkerField::Count; ++field)
        SetCardControlText(m_controls[field], QString());
    const QString today = DateToText(Today());
    txtDecorrenza->setText(today);
    txtScadenza->setText(today);
    txtPreavviso->setText(u"0"_s);
    txtTotale->setText(u"0,00"_s);
    txtRata->setText(u"0,00"_s);
    // With no remembered amounts, nothing of the previous card is taken as already loaded.
    m_loadedAmounts.clear();
    // An empty position is what the next browse or save is given.
    lblPosizione->clear();
    // The caret goes to the first field in the record order.
    txtCognome->setFocus(Qt::OtherFocusReason);
}

// Each showing starts from a blank card, whatever was on screen before.
void TfrmIstruttori::FormShow() { blankCard(); }

void TfrmIstruttori::FormClose()
{
    // The start window comes back if it exists. This window is only hidden, so the object survives
    // for its next showing.
    if (frmAvvio)
        frmAvvio->show();
    hide();
}

void TfrmIstruttori::cmdNuovoClick() { blankCard(); }

void TfrmIstruttori::cmdEsciClick() { close(); }

// BrowseCard reads the worker archive with the worker layout, is given the position label and the
// step, and loads the record it reaches through LoadWorkerCard.
void TfrmIstruttori::browse(BrowseStep step)
{
    BrowseCard(this, WorkerArchiveFileName(), WorkerRecordLayout(), step, lblPosizione,
               [this](const Record& record, qint64 number) { LoadWorkerCard(record, number); });
}

void TfrmIstruttori::cmdPrimoClick() { browse(BrowseStep::First); }
void TfrmIstruttori::cmdIndietroClick() { browse(BrowseStep::Previous); }
void TfrmIstruttori::cmdAvantiClick() { browse(BrowseStep::Next); }
void TfrmIstruttori::cmdUltimoClick() { browse(BrowseStep::Last); }

// The checks come first. The first one that fails shows a notice or a warning and stops the save.
void TfrmIstruttori::cmdSalvaClick()
{
    const WorkerCardTexts card = cardTexts();
    if (const std::optional<FailedCheck> failed = FirstFailedCheck(card, m_loadedAmounts)) {
        if (failed->kind == MessageKind::Notice)
            ShowNotice(this, failed->message);
        else
            ShowWarning(this, failed->message);
        // A negative field means the failed check belongs to no single control, so the focus stays
        // where it is.
        if (failed->field >= 0)
            m_controls[failed->field]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A fresh record in the worker layout. The remembered amounts go along with the card texts
    // into WorkerRecordFromCard.
    Record record(WorkerRecordLayout());
    WorkerRecordFromCard(card, record, m_loadedAmounts);
    SaveCard(this, WorkerArchiveFileName(), lblPosizione, record);
}

void TfrmIstruttori::btnEmailClick()
{
    // One argument for the desktop's opener, never a command line.
    TMisc::Open(WorkerMailLink(txtEmail->text()));
}

void TfrmIstruttori::cmdTrovaClick()
{
    // A pick there loads the worker straight onto frmIstruttori.
    TfrmTrovaIstruttori search(this);
    // The search window is told its caller through lblMemory before it runs.
    search.lblMemory->setText(u"istruttori"_s);
    // Modal: exec returns when the search closes, and the window, which lives on the stack, is
    // destroyed with this call.
    search.exec();
}

void TfrmIstruttori::cmdScadutiClick()
{
    // Built afresh and modal each time. Only its shared find key outlives it.
    TfrmDaRinnovare due(this);
    due.exec();
}

// Both windows read the card from frmIstruttori as it stands now.
void TfrmIstruttori::cmdAnteprimaClick()
{
    // Modal, and destroyed when closed. Any card on screen can be previewed, saved or not.
    TfrmAnteprimaIstruttore preview(this);
    preview.exec();
}

void TfrmIstruttori::cmdStampaClick()
{
    TfrmStampaIstruttore print(this);
    print.exec();
}

void TfrmIstruttori::cmdFileClick()
{
    // On "Applica e chiudi" the window writes the six labels of frmIstruttori.
    OpenAttachments(this, kAttachCallerWorkerCard, CardAttachmentLabels(this));
}

void TfrmIstruttori::cmdGuidaClick() { ShowHelp(this, HelpTopic::WorkerCard); }

void TfrmIstruttori::cmdEsportaClick()
{
    // Built afresh for each export and run modal.
    TfrmExpIstruttori exportWindow(this);
    exportWindow.exec();
}
// The check windows get the card's text trimmed and tell their verdict; they
// write nothing back to the card.
void TfrmIstruttori::btnCodFiscClick() { OpenTaxCodeCheck(this, txtCodFisc->text()); }
// Each field's text goes to its check as shown. Empty text is passed on as well.
void TfrmIstruttori::btnIvaClick() { OpenVatCheck(this, txtIva->text()); }
void TfrmIstruttori::btnIbanClick() { OpenIbanCheck(this, txtIban->text()); }
void TfrmIstruttori::btnCartaClick() { OpenCardCheck(this, txtCarta->text()); }
