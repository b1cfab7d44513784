list(APPEND QUIRENDOLA_CORE_SOURCES
    register/RigaScheda.cpp
    register/WorkRecord.cpp
    register/RegisterHelp.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    register/TfrmMenuLavori.cpp
    register/TfrmLavori.cpp
    register/TfrmCalendario.cpp
)
