list(APPEND QUIRENDOLA_CORE_SOURCES
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    shell/WindowSet.cpp
    shell/TfrmPassword.cpp
    shell/TfrmAvvio.cpp
    shell/TfrmCambiaPassword.cpp
)
