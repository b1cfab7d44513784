list(APPEND QUIRENDOLA_CORE_SOURCES
    workers/WorkerRecord.cpp
    workers/WorkerCard.cpp
    workers/Attachments.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    workers/TfrmIstruttori.cpp
    workers/TfrmAllegaCartella.cpp
    workers/resources/workers.qrc
)
