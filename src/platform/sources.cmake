list(APPEND QUIRENDOLA_CORE_SOURCES
)
list(APPEND QUIRENDOLA_GUI_SOURCES
    platform/ReportPreview.cpp
    platform/Report.cpp
    platform/ChartSeries.cpp
    platform/ThreeDChart.cpp
)
