list(APPEND QUIRENDOLA_CORE_SOURCES
    common/CardPrint.cpp
    common/CoreServices.cpp
    common/TextCase.cpp
    common/TextRules.cpp
    common/ListLines.cpp
    common/ListReportModel.cpp
    common/PickedLine.cpp
    common/Windows1252.cpp
    common/FixedText.cpp
    common/RecordLayout.cpp
    common/RecordFile.cpp
    common/CardArchive.cpp
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    common/CardReport.cpp
    common/CardPrintWindow.cpp
    common/Services.cpp
    common/WindowBase.cpp
    common/QtTexts.cpp
    common/FieldBehaviour.cpp
    common/PictureButton.cpp
    common/ResultList.cpp
    common/ListReport.cpp
    common/CardWindow.cpp
)
