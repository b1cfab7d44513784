list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerRecord.cpp
    workers/WorkerExport.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/TfrmExpIstruttori.cpp
)
