list(APPEND QUIRENDOLA_CORE_SOURCES
    shell/Crypt.cpp
    shell/IniFile.cpp
    shell/PasswordStore.cpp
    shell/HelpTexts.cpp
    shell/OpenTargets.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    shell/WindowSet.cpp
    shell/ProgramStart.cpp
    shell/TfrmPassword.cpp
    shell/TfrmAvvio.cpp
    shell/TfrmCambiaPassword.cpp
    shell/PasswordLook.cpp
    shell/ShellPictures.cpp
    shell/TMisc.cpp
    shell/InfoLook.cpp
    shell/TfrmGuida.cpp
    shell/TfrmInfo.cpp
    shell/TfrmSplash.cpp
    shell/TfrmIstruzioni.cpp
)
