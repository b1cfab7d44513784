list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerRecord.cpp
    workers/WorkerLists.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/WorkerCardPick.cpp
    workers/TfrmTrovaIstruttori.cpp
    workers/TfrmDaRinnovare.cpp
)
