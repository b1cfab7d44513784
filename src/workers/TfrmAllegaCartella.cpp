/*
 * Lets the user attach up to three files, each with a description, to a worker card or a work
 * card. OpenAttachments builds a fresh modal instance, puts the caller word into the hidden
 * lblMemory, and copies the card's six texts into the edits through LoadAttachments. The user
 * changes paths only through the file dialog or the clear picture. Every path change runs through
 * textChanged to enable or disable that slot's Apri button. "Applica e chiudi" copies the six
 * trimmed texts back to the card named by the caller word and closes; "Annulla" closes and writes
 * nothing.
 */
#include "workers/TfrmAllegaCartella.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "common/PictureButton.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "register/TfrmLavori.h"
#include "shell/InfoLook.h"
#include "shell/TMisc.h"
#include "workers/Attachments.h"
#include "workers/TfrmIstruttori.h"

using namespace Qt::Literals::StringLiterals;
using namespace InfoLook;

// The start-up instance made by the window set, which is never shown; OpenAttachments always
// builds its own.
TfrmAllegaCartella* frmAllegaCartella = nullptr;

// The pictures are compiled into the window library, a static one: the linker
// leaves their registration out unless something refers to it.
static void registerWorkerPictures()
{
    // The static local runs the registration once, on the first construction.
    static const bool registered = [] {
        Q_INIT_RESOURCE(workers);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

constexpr int kClientWidth = 634;
constexpr int kClientHeight = 534;
constexpr int kPanelMargin = 10;
constexpr int kBandLeft = 16;
// 634 - 2 × 10 - 2 × 16 = 582 pixels, the width of each band inside the white panel.
constexpr int kBandWidth = kClientWidth - 2 * kPanelMargin - 2 * kBandLeft;
constexpr int kBandHeight = 118;
// Bands are 118 high with 10 pixels between them: 78 + 118 + 10 = 206.
constexpr int kBandTop[] = {78, 206, 334};

// The light blue band each slot lies on.
class SlotBand final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        PaintVerticalGradient(this, QColor(0xEA, 0xF3, 0xFC), QColor(0xC4, 0xDC, 0xF3));
        QPainter painter(this);
        painter.setPen(QColor(0x9D, 0xBF, 0xE0));
        // Shrinking the rectangle by one pixel keeps the right and bottom lines of the frame
        // inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QLabel* AddLabel(QWidget* parent, const QString& text, const QPoint& at, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setFont(DesignFont(u"Tahoma"_s, 12, bold));
    label->move(at);
    // Sized after the text and font are set, so the label is exactly as wide as its text.
    label->adjustSize();
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const QString& name, const QRect& area)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(DesignFont(u"Verdana"_s, 12, true));
    edit->setGeometry(area);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, const QRect& area)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(DesignFont(u"Verdana"_s, 12));
    button->setGeometry(area);
    // Return presses whichever of these buttons has the focus.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* owner) : FreshWindow(owner)
{
    registerWorkerPictures();
    setObjectName(u"frmAllegaCartella"_s);
    setWindowTitle(u" Allega file"_s);
    FixWindowSize(this, kClientWidth, kClientHeight);

    QWidget* panel = AddWhiteRect(this, u"shpPannello"_s,
                                  {kPanelMargin, kPanelMargin, kClientWidth - 2 * kPanelMargin,
                                   kClientHeight - 2 * kPanelMargin});

    const QString lines[] = {
        u"Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia."_s,
        u"Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche."_s,
        u"Per aprire un file è sufficiente premere il pulsante Apri."_s,
    };
    // Pointers to the members let one loop create and store all three labels.
    QLabel** rows[] = {&lblRigo01, &lblRigo02, &lblRigo03};
    for (int i = 0; i < 3; ++i) {
        *rows[i] = AddLabel(panel, lines[i], {kBandLeft, 10 + 19 * i}, false);
        (*rows[i])->setObjectName(u"lblRigo0"_s + QString::number(i + 1));
    }

    QLineEdit** files[] = {&txtFile01, &txtFile02, &txtFile03};
    PictureButton** clears[] = {&imgCancella01, &imgCancella02, &imgCancella03};
    QPushButton** browses[] = {&btnSfoglia01, &btnSfoglia02, &btnSfoglia03};
    QPushButton** opens[] = {&btnApri01, &btnApri02, &btnApri03};
    QLineEdit** descriptions[] = {&txtDesc01, &txtDesc02, &txtDesc03};
    const QPixmap clearPicture(u":/workers/cancella.png"_s);
    for (int i = 0; i < 3; ++i) {
        const QString n = u"0"_s + QString::number(i + 1);
        auto* band = new SlotBand(panel);
        band->setObjectName(u"shpFile"_s + n);
        band->setGeometry(kBandLeft, kBandTop[i], kBandWidth, kBandHeight);

        AddLabel(band, u"Percorso %1° file allegato:"_s.arg(i + 1), {12, 8}, true);
        *files[i] = AddEdit(band, u"txtFile"_s + n, {12, 30, 340, 28});
        (*files[i])->setReadOnly(true);
        // The path edits are read-only, and grey text marks them as not typed into.
        QPalette grey = (*files[i])->palette();
        grey.setColor(QPalette::Text, QColor(0x6E, 0x6E, 0x6E));
        (*files[i])->setPalette(grey);

        *clears[i] = new PictureButton(clearPicture, band);
        (*clears[i])->setObjectName(u"imgCancella"_s + n);
        (*clears[i])->move(358, 34);
        (*clears[i])->setToolTip(u"Cancella il percorso"_s);

        *browses[i] = AddButton(band, u"btnSfoglia"_s + n, u"Sfoglia..."_s, {384, 30, 98, 28});
        *opens[i] = AddButton(band, u"btnApri"_s + n, u"Apri"_s, {488, 30, kBandWidth - 488 - 12, 28});
        (*opens[i])->setEnabled(false);

        AddLabel(band, u"Descrizione %1° file allegato:"_s.arg(i + 1), {12, 64}, true);
        *descriptions[i] = AddEdit(band, u"txtDesc"_s + n, {12, 84, kBandWidth - 24, 28});
    }

    // 334 + 118 + 14 = 466, just under the last band.
    const int buttonsTop = kBandTop[2] + kBandHeight + 14;
    // With a 12-pixel gap, Annulla sits at x 264, left of Applica at 437, whose right edge meets
    // the bands' edge at 598.
    btnAnnulla = AddButton(panel, u"btnAnnulla"_s, u"Annulla"_s, {kBandLeft + kBandWidth - 2 * 161 - 12, buttonsTop, 161, 34});
    btnApplica = AddButton(panel, u"btnApplica"_s, u"Applica e chiudi"_s, {kBandLeft + kBandWidth - 161, buttonsTop, 161, 34});

    // The placeholder text matches neither caller word, so Applica writes nothing unless
    // OpenAttachments has set the word.
    lblMemory = new QLabel(u"lblMemory"_s, this);
    lblMemory->setObjectName(u"lblMemory"_s);
    lblMemory->hide();

    QWidget* order[] = {txtFile01, btnSfoglia01, btnApri01, txtDesc01, txtFile02, btnSfoglia02,
                        btnApri02, txtDesc02, txtFile03, btnSfoglia03, btnApri03, txtDesc03,
                        btnApplica, btnAnnulla};
    // Each widget is chained to the one before it; the clear pictures are not part of the chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(btnSfoglia01, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia01Click);
    connect(btnSfoglia02, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia02Click);
    connect(btnSfoglia03, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia03Click);
    connect(imgCancella01, &PictureButton::clicked, this, &TfrmAllegaCartella::imgCancella01Click);
    connect(imgCancella02, &PictureButton::clicked, this, &TfrmAllegaCartella::imgCancella02Click);
    connect(imgCancella03, &PictureButton::clicked, this, &TfrmAllegaCartella::imgCancella03Click);
    // Connected before LoadAttachments runs, so loading a path enables its Apri button.
    connect(txtFile01, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile01Change);
    connect(txtFile02, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile02Change);
    connect(txtFile03, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile03Change);
    connect(btnApri01, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri01Click);
    connect(btnApri02, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri02Click);
    connect(btnApri03, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri03Click);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
}

std::array<QLineEdit*, 6> TfrmAllegaCartella::fields() const
{
    // Path then description, slot by slot. LoadAttachments and btnApplicaClick both pair this
    // order index by index with card.labels.
    return {txtFile01, txtDesc01, txtFile02, txtDesc02, txtFile03, txtDesc03};
}

TfrmAllegaCartella::Slot TfrmAllegaCartella::slot(int index) const
{
    switch (index) {
    case 0: return {txtFile01, btnApri01};
    case 1: return {txtFile02, btnApri02};
    // Any index other than 0 or 1 gives the third slot.
    default: return {txtFile03, btnApri03};
    }
}

void TfrmAllegaCartella::LoadAttachments(const AttachmentLabels& card)
{
    const std::array<QLineEdit*, 6> edits = fields();
    // Texts are trimmed as they come in, so padding stored on the card never reaches the edits.
    for (size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(TrimControls(card.labels[i]->text()));
}

void TfrmAllegaCartella::chooseFile(int index)
{
    // No starting folder: the dialog opens where it last was.
    const QString chosen = services().fileDialog->getOpenFileName(this, kAttachDialogTitle, QString(),
                                                                  kAttachDialogFilter);
    // An empty result is how the dialog reports a cancel.
    if (chosen.isEmpty())
        return; // cancelled: the slot keeps its path
    slot(index).file->setText(chosen);
    // The path is kept even so: the user may still open the file from here,
    // and is told that the card will not keep it whole.
    if (!AttachmentPathStorable(chosen))
        ShowWarning(this, msgPercorsoNonArchiviabile);
}

void TfrmAllegaCartella::updateOpenButton(int index)
{
    const Slot s = slot(index);
    // A path made only of blanks counts as empty and leaves Apri disabled.
    s.open->setEnabled(!TrimControls(s.file->text()).isEmpty());
}

void TfrmAllegaCartella::openFile(int index) { TMisc::Open(TrimControls(slot(index).file->text())); }

void TfrmAllegaCartella::btnSfoglia01Click() { chooseFile(0); }
void TfrmAllegaCartella::btnSfoglia02Click() { chooseFile(1); }
void TfrmAllegaCartella::btnSfoglia03Click() { chooseFile(2); }
// Clearing the path emits textChanged, which disables the matching Apri button.
void TfrmAllegaCartella::imgCancella01Click() { txtFile01->clear(); }
void TfrmAllegaCartella::imgCancella02Click() { txtFile02->clear(); }
void TfrmAllegaCartella::imgCancella03Click() { txtFile03->clear(); }
void TfrmAllegaCartella::txtFile01Change() { updateOpenButton(0); }
void TfrmAllegaCartella::txtFile02Change() { updateOpenButton(1); }
void TfrmAllegaCartella::txtFile03Change() { updateOpenButton(2); }
void TfrmAllegaCartella::btnApri01Click() { openFile(0); }
void TfrmAllegaCartella::btnApri02Click() { openFile(1); }
void TfrmAllegaCartella::btnApri03Click() { openFile(2); }

void TfrmAllegaCartella::btnApplicaClick()
{
    AttachmentLabels target;
    // The word is the one OpenAttachments put into lblMemory.
    switch (AttachmentCallerOf(lblMemory->text())) {
    case AttachmentCaller::WorkCard:
        target = CardAttachmentLabels(frmLavori);
        break;
    case AttachmentCaller::WorkerCard:
        target = CardAttachmentLabels(frmIstruttori);
        break;
    case AttachmentCaller::None:
        // A word that names no card: nothing written, the window stays open.
        return;
    }
    const std::array<QLineEdit*, 6> edits = fields();
    // Every path goes back as it stands, trimmed, including one that failed
    // AttachmentPathStorable.
    for (size_t i = 0; i < edits.size(); ++i)
        target.labels[i]->setText(TrimControls(edits[i]->text()));
    closeWindow();
}

// Only btnApplicaClick copies anything, so the card keeps its texts.
void TfrmAllegaCartella::btnAnnullaClick() { closeWindow(); }

void TfrmAllegaCartella::paintEvent(QPaintEvent*)
{
    PaintVerticalGradient(this, QColor(0xF4, 0xF4, 0xF4), QColor(0xC9, 0xC9, 0xC9));
}

void OpenAttachments(QWidget* owner, const QString& callerWord, const AttachmentLabels& card)
{
    // A stack instance, destroyed when exec returns; the global frmAllegaCartella is left
    // untouched.
    TfrmAllegaCartella attachments(owner);
    // Set before exec, so the word is in place by the time Applica is pressed.
    attachments.lblMemory->setText(callerWord);
    attachments.LoadAttachments(card);
    attachments.exec();
}
