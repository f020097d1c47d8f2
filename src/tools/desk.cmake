# Desk tools: calendar, clock and notepad.
target_sources(corvane_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClockStepper.cpp ${CMAKE_CURRENT_LIST_DIR}/ClockStepper.h
)

target_sources(corvane_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SystemClock.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemClock.h
    ${CMAKE_CURRENT_LIST_DIR}/TCalendrier.cpp ${CMAKE_CURRENT_LIST_DIR}/TCalendrier.h
    ${CMAKE_CURRENT_LIST_DIR}/THorloge.cpp ${CMAKE_CURRENT_LIST_DIR}/THorloge.h
    ${CMAKE_CURRENT_LIST_DIR}/TBlocnotes.cpp ${CMAKE_CURRENT_LIST_DIR}/TBlocnotes.h
    ${CMAKE_CURRENT_LIST_DIR}/TextPrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/TextPrinter.h
)
