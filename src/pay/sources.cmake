list(APPEND QUIRENDOLA_CORE_SOURCES
    pay/PaySelection.cpp
    pay/PaySummary.cpp
    pay/MonthlySums.cpp
    pay/PayStop.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    pay/PayLook.cpp
    pay/TfrmMenuPagamenti.cpp
    pay/TfrmMenuRiepilogoPagamenti.cpp
    pay/TfrmRiepPagamenti.cpp
    pay/TfrmStatistiche.cpp
    pay/resources/pay.qrc
)
