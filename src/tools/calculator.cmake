# The pocket calculator and the franc/euro converter: engines in the core,
# windows on top.
target_sources(corvane_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CalculatorEngine.cpp ${CMAKE_CURRENT_LIST_DIR}/CalculatorEngine.h
    ${CMAKE_CURRENT_LIST_DIR}/EuroEngine.cpp ${CMAKE_CURRENT_LIST_DIR}/EuroEngine.h
)
target_sources(corvane_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/KeypadDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/KeypadDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/TPocket.cpp ${CMAKE_CURRENT_LIST_DIR}/TPocket.h
    ${CMAKE_CURRENT_LIST_DIR}/TEurof.cpp ${CMAKE_CURRENT_LIST_DIR}/TEurof.h
)
