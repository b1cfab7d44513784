list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerRecord.cpp
    workers/WorkerCard.cpp
    workers/WorkerExport.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/TfrmIstruttori.cpp
    workers/TfrmExpIstruttori.cpp
    workers/resources/workers.qrc
)
