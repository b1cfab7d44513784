list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerCardPrint.cpp
    workers/WorkerRecord.cpp
    workers/WorkerCard.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/TfrmStampaIstruttore.cpp
    workers/TfrmAnteprimaIstruttore.cpp
    workers/TfrmIstruttori.cpp
    workers/resources/workers.qrc
)
