list(APPEND QUIRENDOLA_CORE_SOURCES
    shell/Crypt.cpp
    shell/IniFile.cpp
    shell/PasswordStore.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    shell/WindowSet.cpp
    shell/TfrmPassword.cpp
    shell/TfrmAvvio.cpp
    shell/TfrmCambiaPassword.cpp
    shell/PasswordLook.cpp
)
