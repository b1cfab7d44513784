list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerRecord.cpp
    workers/WorkerCard.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/TfrmIstruttori.cpp
    workers/resources/workers.qrc
)
