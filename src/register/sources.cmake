list(APPEND QUIRENDOLA_CORE_SOURCES
    register/WorkRecord.cpp
    register/RegisterHelp.cpp
    register/WorkHours.cpp
    register/WorkCardRules.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    register/TfrmMenuLavori.cpp
    register/TfrmLavori.cpp
    register/TfrmCalendario.cpp
    register/resources/register.qrc
)
