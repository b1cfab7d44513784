list(APPEND QUIRENDOLA_CORE_SOURCES
    common/CoreServices.cpp
    common/TextCase.cpp
    common/TextRules.cpp
    common/Windows1252.cpp
    common/FixedText.cpp
    common/RecordLayout.cpp
    common/RecordFile.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    common/Services.cpp
    common/WindowBase.cpp
    common/FieldBehaviour.cpp
    common/PictureButton.cpp
)
