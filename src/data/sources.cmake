# Source files of src/data, listed one by one.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredValue.cpp
)
