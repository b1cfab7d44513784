list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerRecord.cpp
    workers/WorkerCard.cpp
    workers/WorkerLists.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/TfrmIstruttori.cpp
    workers/resources/workers.qrc
    workers/TfrmTrovaIstruttori.cpp
    workers/TfrmDaRinnovare.cpp
)
