list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerCardPrint.cpp
    workers/WorkerRecord.cpp
    workers/WorkerCard.cpp
    workers/Attachments.cpp
    workers/WorkerLists.cpp
    workers/IdentifierChecks.cpp
    workers/WorkerExport.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/TfrmStampaIstruttore.cpp
    workers/TfrmAnteprimaIstruttore.cpp
    workers/TfrmIstruttori.cpp
    workers/TfrmAllegaCartella.cpp
    workers/TfrmExpIstruttori.cpp
    workers/resources/workers.qrc
    workers/TfrmTrovaIstruttori.cpp
    workers/TfrmDaRinnovare.cpp
    workers/CheckWindow.cpp
    workers/TfrmPartitaIva.cpp
    workers/TfrmCodFisc.cpp
    workers/TfrmCarta.cpp
    workers/TfrmIban.cpp
    workers/resources/checks.qrc
)
