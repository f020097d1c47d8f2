# Picture files loaded by extension (image fields and decorative pictures).
target_sources(corvane_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PictureLoader.cpp ${CMAKE_CURRENT_LIST_DIR}/PictureLoader.h
)
