# The 6-byte real and the number texts of the calculator and the converter.
target_sources(corvane_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/Real48.cpp ${CMAKE_CURRENT_LIST_DIR}/Real48.h
)
