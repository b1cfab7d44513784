list(APPEND QUIRENDOLA_CORE_SOURCES
    register/WorkCardPrint.cpp
    register/RigaScheda.cpp
    register/WorkRecord.cpp
    register/WorkHours.cpp
    register/WorkCardRules.cpp
    register/WorkSearch.cpp
    register/RegisterExport.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    register/TfrmStampaLavoro.cpp
    register/TfrmMenuLavori.cpp
    register/TfrmLavori.cpp
    register/TfrmCalendario.cpp
    register/TfrmLavIncompleti.cpp
    register/TfrmTrovaLavori.cpp
    register/TfrmExpLavori.cpp
    register/resources/register.qrc
)
