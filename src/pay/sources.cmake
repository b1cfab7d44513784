list(APPEND QUIRENDOLA_CORE_SOURCES
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    pay/TfrmMenuPagamenti.cpp
    pay/TfrmMenuRiepilogoPagamenti.cpp
    pay/TfrmStatistiche.cpp
)
